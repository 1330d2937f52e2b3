// The ten topics, each in its own file and namespace, each an entry of the
// topic table: its random problem, how it is shown, its walkthrough and its
// Practice. The lesson modules run them two by two.
#pragma once

#include "lessons/engine/topic.h"

namespace AddingLikeFractions { extern const lessons::Topic topic; }
namespace AddingUnlikeFractions { extern const lessons::Topic topic; }
namespace CarryingLikeFractions { extern const lessons::Topic topic; }
namespace CarryingUnlikeFractions { extern const lessons::Topic topic; }
namespace SubtractingLikeFractions { extern const lessons::Topic topic; }
namespace SubtractingUnlikeFractions { extern const lessons::Topic topic; }
namespace FractionsFromWholeNumbers { extern const lessons::Topic topic; }
namespace FractionsFromMixedNumbers { extern const lessons::Topic topic; }
namespace AddingMixedNumbers { extern const lessons::Topic topic; }
namespace SubtractingMixedNumbers { extern const lessons::Topic topic; }
