// The toolkit's look for the Qt widgets it uses inside controls (edits, drop-downs, scroll
// bars, menus, tooltips): flat, white, with the accent red. Internal.
#pragma once

class QApplication;

namespace ts {

void ApplyToolkitLook(QApplication* app);

}  // namespace ts
