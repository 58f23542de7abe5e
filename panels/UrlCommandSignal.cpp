/*
 * Holds the single process-wide address hook, created on first use.
 */
#include "panels/UrlCommandSignal.h"

UrlCommandSignal& GetUrlCommandSignal()
{
    static UrlCommandSignal signal;
    return signal;
}
