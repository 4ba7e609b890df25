#pragma once

// The appendices of the company's income tax.

void RegisterTaxForms();
