#pragma once

// The appendices of the real-estate fee and tax: the properties of each category, and the summary of the year.

void RegisterRealEstateForms();
