#include "calc/Schedule.h"
