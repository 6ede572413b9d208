// A unit that reaches up to the front door: the check must refuse it.
#pragma once

#include "textio/io.h"
