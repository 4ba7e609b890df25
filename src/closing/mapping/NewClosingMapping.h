#pragma once

// What is done to the accounts of a new closing before the user sees their mapping.

class Books;
class CKopplingsTabell;

// Cash or bank among the accounts 1000-1099 tells a BAS95 chart. False when the chart type is unknown, or is contradicted and so reset.
bool CheckChartTypeAgainstAccounts(Books& books);

// Gives each account without a base account the proposed one. False when one that needs a base account is left without.
bool MapUnmappedAccounts(Books& books, CKopplingsTabell& chart);
