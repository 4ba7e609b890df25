#pragma once

// The appendices of a group of fixed assets: the roll-forward of its accounts, the year's purchases, sales and scrappings, and the
// lowest tax value.

void RegisterAssetsForms();
