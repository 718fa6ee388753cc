#include "calc/UTUtils.h"
