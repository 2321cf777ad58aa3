// Rows built from a row layout file, each with its record that every named control of the
// row carries as its tag (the main window's routing reads any row that way).
#pragma once

#include <string>

#include "pages/listitemrecord.h"

namespace ts {

class CControlUI;
class CDialogBuilder;
class CPaintManagerUI;
class IDialogBuilderCallback;

// Builds one row: from the markup the builder loaded already, else from `layout`; elements the
// toolkit does not know go to `callback`. nullptr (with a log line) when the layout cannot be
// built.
CControlUI* BuildRow(CDialogBuilder& builder, const std::string& layout, CPaintManagerUI* pm,
                     IDialogBuilderCallback* callback = nullptr);
// Tags `root` and every named control below it with the record.
void TagNamedControls(CControlUI* root, const ListItemRecordPtr& record);
// The control of that name in a row (the row itself included), or nullptr.
CControlUI* FindInRow(CControlUI* row, const std::string& name);

}  // namespace ts
