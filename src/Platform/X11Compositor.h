#pragma once

namespace lumaro {

// Whether a compositing manager runs on the application's X screen, that is whether the
// `_NET_WM_CM_S<screen>` selection has an owner. False off X11.
bool isX11Compositing();

}  // namespace lumaro
