/*
 * Turns the pending reminders into one compact JSON array, with due times converted from Unix
 * seconds to local time; with none pending it gives [].
 */
#include "popups/NotificationsReport.h"

#include <nlohmann/json.hpp>

#include "platform/services/Notifications.h"
#include "profile/DateTime.h"

std::string DescribeNotificationsJson() {
  nlohmann::json all = nlohmann::json::array();
  for (const engine::Notification& n : engine::Notifications::Pending()) {
    all.push_back({{"id", n.id},
                   {"due", DateTime::FromUnixSeconds(n.due).ToLocalTime().ToIso8601()},
                   {"title", n.title},
                   {"message", n.message}});
  }
  return all.dump();
}
