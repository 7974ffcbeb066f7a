#pragma once

#include <functional>
#include <string>

#include "ui/view.h"

namespace tovix::dashboard {

// The modal card that asks, after a browser sign-in to another account,
// whether this desktop switches to it. It only shows the two accounts and
// runs the chosen action; the caller closes it.
struct AccountSwitchCard {
  // The account the desktop is signed in to: its e-mail, else its user id.
  std::string currentAccount;
  // The e-mail of the account the browser signed in with.
  std::string browserAccount;
  std::function<void()> keepCurrent;
  std::function<void()> switchAccount;

  ui::View view() const;

  // One account: a small label over the account's text, beside a symbol
  // tile; the account that would be switched to is highlighted.
  static ui::View accountRow(const std::string& label, const std::string& account, const std::string& systemName,
                             bool isNew);
};

}  // namespace tovix::dashboard
