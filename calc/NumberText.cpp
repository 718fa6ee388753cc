#include "calc/NumberText.h"
