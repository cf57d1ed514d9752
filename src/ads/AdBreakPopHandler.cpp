/*
 * Keeps the notice's panel and IsOpened in step, starting closed; without a panel only the flag
 * changes.
 */
#include "ads/AdBreakPopHandler.h"

#include "platform/core/GameObject.h"

void AdBreakPopHandler::Awake() {
  Instance = this;
  Close();
}

void AdBreakPopHandler::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void AdBreakPopHandler::Open() {
  IsOpened = true;
  if (Panel) Panel->SetActive(true);
}

void AdBreakPopHandler::Close() {
  IsOpened = false;
  if (Panel) Panel->SetActive(false);
}
