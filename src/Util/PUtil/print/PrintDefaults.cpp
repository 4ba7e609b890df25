/*
 * Keeps one shared, changeable set of defaults, created at the first call.
 */
#include "Util/PUtil/print/PrintDefaults.h"

PrintDefaults& GetPrintDefaults()
{
    static PrintDefaults defaults;
    return defaults;
}
