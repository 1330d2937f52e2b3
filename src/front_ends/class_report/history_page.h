// The report's page from the class's history: the pupils who need help and
// why, and the class's topics passed week by week, as bars with their
// numbers on them.
#pragma once

#include <hpdf.h>

#include <vector>

#include "front_ends/class_report/class_report.h"

namespace class_report {

void AddHistoryPage(HPDF_Doc pdf, HPDF_Font font, const std::vector<classroom::PupilRow>& rows,
                    const ClassHistory& history);

}  // namespace class_report
