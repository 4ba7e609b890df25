#pragma once

// The appendices that accrue or prepay amounts over the closing date.

void RegisterPeriodisationForms();
