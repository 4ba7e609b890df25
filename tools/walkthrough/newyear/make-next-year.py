#!/usr/bin/env python3
"""Writes the example company's next year as its bookkeeping would export it: SIE 4 for 2026, whose opening balances and last year
are those of the 2025 closing that the walkthrough makes (the 2025 file's, with the closing transactions of the counted cash booked
back into the bookkeeping), with a year of vouchers drawn from a fixed seed, an account that is new this year (6230) and one that is no longer
used (6982).

usage: make-next-year.py EXAMPLE_2025.se OUT.se"""
import random
import re
import sys
from collections import defaultdict
from decimal import Decimal

CENT = Decimal("0.01")


def read(path):
    text = open(path, "rb").read().decode("cp437")
    lines = text.split("\r\n")
    head, accounts = [], []
    values = {"IB": {}, "UB": {}, "RES": {}}
    for line in lines:
        fields = re.findall(r'"[^"]*"|\S+', line)
        if not fields:
            continue
        label = fields[0]
        if label in ("#IB", "#UB", "#RES") and fields[1] == "0":
            values[label[1:]][int(fields[2])] = Decimal(fields[3])
        elif label in ("#IB", "#UB", "#RES"):
            continue
        elif label in ("#KONTO", "#KTYP", "#DIM", "#OBJEKT"):
            accounts.append(line)
        elif label == "#VER" or line.startswith(("{", "}", "   #TRANS")):
            continue
        else:
            head.append(line)
    return head, accounts, values


def main(source, target):
    head, accounts, last = read(source)
    # What the walkthrough books in the 2025 closing: 250 less cash than the ledger, to 6570, and the year's result of it.
    opening = dict(last["UB"])
    opening[1910] -= Decimal("250.00")
    opening[2099] += Decimal("250.00")
    last["UB"] = dict(opening)
    last["RES"][6570] += Decimal("250.00")
    last["RES"][8999] = last["RES"].get(8999, Decimal(0)) - Decimal("250.00")

    rng = random.Random(2026)
    vouchers = []

    def book(day, text, rows, against=None):
        # The account that takes the other side of the rows, such as the bank.
        if against is not None:
            rows = rows + [(against, -sum(Decimal(amount) for _, amount in rows))]
        rows = [(account, Decimal(amount).quantize(CENT)) for account, amount in rows if Decimal(amount).quantize(CENT) != 0]
        assert sum(amount for _, amount in rows) == 0, (text, rows)
        vouchers.append((day, text, rows))

    def money(low, high):
        return Decimal(rng.uniform(low, high)).quantize(CENT)

    book("20260101", "Omföring av föregående års resultat", [(2099, -opening[2099]), (2098, opening[2099])])
    book("20260101", "Återföring av periodiseringar",
         [(1710, -opening[1710]), (5010, opening[1710]), (1730, -opening[1730]), (6310, opening[1730]),
          (2960, -opening[2960]), (8410, opening[2960]), (2991, -opening[2991]), (6530, opening[2991])])
    book("20260115", "Semesterlöneskuld och sociala avgifter, återföring",
         [(2920, -opening[2920]), (7290, opening[2920]), (2941, -opening[2941]), (7519, opening[2941])])
    book("20260320", "Vinst eller förlust från föregående år till balanserat resultat",
         [(2098, -opening[2099]), (2091, opening[2099])])
    book("20260520", "Utdelning enligt årsstämman", [(2091, Decimal("250000.00")), (2898, Decimal("-250000.00"))])
    book("20260525", "Utbetald utdelning", [(2898, Decimal("250000.00")), (1930, Decimal("-250000.00"))])
    book("20260420", "Skuld för 2025 års inkomstskatt", [(2512, -opening[2512]), (2518, -opening[2518]),
                                                          (1630, opening[2512] + opening[2518])])
    book("20260112", "Moms för december till skattekontot", [(2650, -opening[2650]), (1630, opening[2650])])
    book("20260112", "Inbetalning av moms till skattekontot", [(1630, -opening[2650]), (1930, opening[2650])])
    book("20260310", "Ny kompressor och verktygsvagn", [(1220, Decimal("96000.00")), (2641, Decimal("24000.00")),
                                                       (1930, Decimal("-120000.00"))])
    for month in range(1, 13):
        mm = f"{month:02d}"
        # Till and card sales in the shop, a few times a month, and service invoices.
        for day in sorted(rng.sample(range(1, 28), 6)):
            net = money(60000, 110000) * (Decimal("1.4") if month in (4, 5, 6) else 1)
            net = net.quantize(CENT)
            book(f"2026{mm}{day:02d}", "Kassa- och kortförsäljning", [(1930, net * Decimal("1.25")), (3011, -net),
                                                                     (2611, -net * Decimal("0.25"))])
        for day in sorted(rng.sample(range(1, 28), 5)):
            net = money(12000, 38000)
            book(f"2026{mm}{day:02d}", "Serviceuppdrag, faktura", [(1510, net * Decimal("1.25")), (3041, -net),
                                                                  (2611, -net * Decimal("0.25"))])
        for day in sorted(rng.sample(range(1, 28), 4)):
            book(f"2026{mm}{day:02d}", "Inbetalning från kund", [(1930, money(20000, 45000))], 1510)
        # Goods bought on credit, and paid.
        for day in sorted(rng.sample(range(1, 28), 5)):
            net = money(40000, 95000)
            book(f"2026{mm}{day:02d}", "Leverantörsfaktura cyklar och tillbehör",
                 [(4010, net), (2641, net * Decimal("0.25")), (2440, -net * Decimal("1.25"))])
        for day in sorted(rng.sample(range(1, 28), 5)):
            amount = money(45000, 110000)
            book(f"2026{mm}{day:02d}", "Betalning till leverantör", [(2440, amount), (1930, -amount)])
        book(f"2026{mm}01", "Lokalhyra", [(5010, Decimal("34000.00")), (1930, Decimal("-34000.00"))])
        el = money(2500, 5200)
        book(f"2026{mm}22", "Autogiro och kortköp", [(5020, el), (6212, money(700, 1100)), (6540, Decimal("1450.00")),
                                                   (6230, Decimal("499.00")), (6570, Decimal("250.00")),
                                                   (5611, money(1800, 2900)), (2641, el * Decimal("0.25"))], 1930)
        if month % 3 == 0:
            book(f"2026{mm}15", "Annonsering", [(5910, money(12000, 24000))], 1930)
            book(f"2026{mm}28", "Ränta och amortering banklån", [(8410, money(4500, 6200)), (2350, Decimal("30000.00"))], 1930)
        # Wages on the 25th, the tax and fees the month after.
        wages, manager = Decimal("95000.00"), Decimal("52000.00")
        tax = ((wages + manager) * Decimal("0.30")).quantize(CENT)
        fees = ((wages + manager) * Decimal("0.3142")).quantize(CENT)
        book(f"2026{mm}25", "Löner", [(7210, wages), (7220, manager), (2710, -tax), (1930, -(wages + manager - tax))])
        book(f"2026{mm}25", "Arbetsgivaravgifter", [(7510, fees), (2731, -fees)])
        book(f"2026{mm}25", "Pensionspremier", [(7410, Decimal("11200.00")), (1930, Decimal("-11200.00"))])
        book(f"2026{mm}12", "Skatter och avgifter till skattekontot",
             [(1630, tax + fees + Decimal("10000.00")), (1930, -(tax + fees + Decimal("10000.00")))])
        book(f"2026{mm}12", "Dragning skattekontot", [(2710, tax), (2731, fees), (2518, Decimal("10000.00")),
                                                     (1630, -(tax + fees + Decimal("10000.00")))])
        # The month's VAT to the VAT account, and paid through the tax account in the month after.
        vat = defaultdict(Decimal)
        for day, _, rows in vouchers:
            if day[4:6] == mm:
                for account, amount in rows:
                    if account in (2611, 2641):
                        vat[account] += amount
        book(f"2026{mm}28", "Momsredovisning", [(2611, -vat[2611]), (2641, -vat[2641]), (2650, vat[2611] + vat[2641])])
        owed = -(vat[2611] + vat[2641])
        if month < 12:
            pay_day = f"2026{month + 1:02d}12"
            book(pay_day, "Moms till skattekontot", [(2650, owed), (1630, -owed)])
            book(pay_day, "Inbetalning av moms till skattekontot", [(1630, owed), (1930, -owed)])
        if month in (2, 6, 9, 11):
            book(f"2026{mm}08", "Representation med kund", [(6071, Decimal("720.00")), (6072, money(300, 900))], 1930)
    # The year's end: depreciation, stock, accruals.
    book("20261231", "Avskrivningar", [(7832, Decimal("72000.00")), (1229, Decimal("-72000.00")),
                                       (7834, Decimal("64000.00")), (1249, Decimal("-64000.00"))])
    book("20261231", "Förändring av lager", [(1460, Decimal("38400.00")), (4960, Decimal("-38400.00"))])
    book("20261231", "Förutbetald hyra och försäkring", [(1710, Decimal("34000.00")), (5010, Decimal("-34000.00")),
                                                         (1730, Decimal("10900.00")), (6310, Decimal("-10900.00"))])
    book("20261231", "Upplupna kostnader", [(6530, Decimal("21000.00")), (2991, Decimal("-21000.00")),
                                            (8410, Decimal("1400.00")), (2960, Decimal("-1400.00")),
                                            (7290, Decimal("138000.00")), (2920, Decimal("-138000.00")),
                                            (7519, Decimal("43360.00")), (2941, Decimal("-43360.00"))])
    book("20261231", "Beräknad särskild löneskatt", [(7533, Decimal("32600.00")), (2514, Decimal("-32600.00"))])

    vouchers.sort(key=lambda voucher: voucher[0])
    balances = dict(opening)
    results = defaultdict(Decimal)
    for _, _, rows in vouchers:
        for account, amount in rows:
            if account < 3000:
                balances[account] = balances.get(account, Decimal(0)) + amount
            else:
                results[account] += amount

    out = []
    for line in head:
        if line.startswith("#GEN"):
            line = "#GEN 20270212"
        elif line.startswith("#RAR 0"):
            line = "#RAR 0 20260101 20261231"
        elif line.startswith("#RAR -1"):
            line = "#RAR -1 20250101 20251231"
        elif line.startswith("#TAXAR"):
            line = "#TAXAR 2027"
        out.append(line)
    # The chart, with this year's new account after the one before it.
    for line in accounts:
        out.append(line)
        if line.startswith("#KTYP 6212"):
            out += ['#KONTO 6230 "Datakommunikation"', "#KTYP 6230 K"]
    for account in sorted(opening):
        if opening[account] != 0:
            out.append(f"#IB 0 {account} {opening[account]:.2f}")
    for account in sorted(last["IB"]):
        out.append(f"#IB -1 {account} {last['IB'][account]:.2f}")
    for account in sorted(balances):
        if balances[account] != 0 or account in opening:
            out.append(f"#UB 0 {account} {balances[account]:.2f}")
    for account in sorted(last["UB"]):
        out.append(f"#UB -1 {account} {last['UB'][account]:.2f}")
    for account in sorted(results):
        out.append(f"#RES 0 {account} {results[account]:.2f}")
    for account in sorted(last["RES"]):
        out.append(f"#RES -1 {account} {last['RES'][account]:.2f}")
    for number, (day, text, rows) in enumerate(vouchers, 1):
        out.append(f'#VER A {number} {day} "{text}" {day}')
        out.append("{")
        out += [f"   #TRANS {account} {{}} {amount:.2f}" for account, amount in rows]
        out.append("}")
    while out and out[-1] == "":
        out.pop()
    open(target, "wb").write(("\r\n".join(out) + "\r\n").encode("cp437"))
    print(f"{len(vouchers)} vouchers, result {-sum(results.values()):.2f}", file=sys.stderr)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
