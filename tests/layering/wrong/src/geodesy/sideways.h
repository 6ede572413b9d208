// Geodesy that knows about text: the check must refuse it.
#pragma once

#include "textio/read/outcome.h"
