#include "closing/store/BokfData.h"
