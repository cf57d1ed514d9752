#pragma once
// `print notifications`: the scheduled reminders as one JSON line,
// [{"id", "due" (local ISO 8601), "title", "message"}, ...] by due time.
#include <string>

std::string DescribeNotificationsJson();
