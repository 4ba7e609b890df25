#pragma once

// The appendices of the premiums and fees that collective agreements add to wages.

void RegisterFeesForms();
