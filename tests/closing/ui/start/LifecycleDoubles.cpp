#include "closing/ui/start/fixtures/FolderDoubles.h"
