#pragma once

// The appendices that compute debts that follow from wages.

void RegisterWagesForms();
