// The open and save dialogs of the main window: the base library's file dialog.
#pragma once

#include "base/forms/file_dialog.h"

namespace host {

using forms::QtNameFilters;
using forms::TFileDialog;

}  // namespace host
