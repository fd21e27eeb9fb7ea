#pragma once

namespace lumaro {

// Whether Lumaro starts at login. requiresApproval exists for desktops that ask the user first;
// this desktop never reports it.
enum class LaunchAtLoginStatus { disabled, enabled, requiresApproval, unavailable };

}  // namespace lumaro
