// "4.  Worksheets": worksheet menus, problem sets and sheet layouts.
#pragma once

namespace worksheets {

void WorksheetMenu();

}  // namespace worksheets
