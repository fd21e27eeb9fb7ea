#pragma once

// Seam: whether Lumaro's own windows show in the taskbar and pager.

namespace lumaro {

// Hides or shows the taskbar entry of the program's own windows (the activation policy: accessory when
// hidden, regular when shown).
class DockIconVisibilityApplying {
public:
    virtual ~DockIconVisibilityApplying() = default;
    virtual void setDockIconHidden(bool hidden) = 0;
};

}  // namespace lumaro
