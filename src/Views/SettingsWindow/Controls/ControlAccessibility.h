#pragma once

namespace lumaro {

// How the settings pages' own controls show to assistive technologies. Qt reads a pop-up picker on this
// platform by its shown item alone and a plain widget as filler; ours read as a combo box named for what it
// picks, with the shown item as its text, and a segmented picker as a named group of its radio buttons.
namespace ControlAccessibility {

// Registers the interfaces with Qt's accessibility; a second call changes nothing. The controls call it
// before their first interface can be asked for.
void install();

}  // namespace ControlAccessibility

}  // namespace lumaro
