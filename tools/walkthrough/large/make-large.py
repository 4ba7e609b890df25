#!/usr/bin/env python3
"""Writes a large company's year as a business system exports it: SIE 4 in code page 437 with CR LF, 2025 and last year's
balances, cost centres and projects as objects, vouchers of mostly five rows in six series (customer invoices and payments, supplier
invoices and payments, salaries, the general journal), each row with its objects, a date and a text, some with a quantity, an
added or a removed row, and quotes inside texts. It is taken before the year-end entry: last year's result moved from 2099 to 2091
by a voucher in May, this year's not booked. The vouchers are drawn from a fixed seed, so the same arguments give the same file.

usage: make-large.py OUT.se [ROWS]      about ROWS voucher rows, 1 000 000 unless given."""
import random
import sys
from datetime import date, timedelta

ACCOUNTS = [
    (1220, "Inventarier och verktyg"), (1229, "Ackumulerade avskrivningar på inventarier och verktyg"),
    (1240, "Bilar och andra transportmedel"), (1249, "Ackumulerade avskrivningar på bilar och andra transportmedel"),
    (1460, "Lager av handelsvaror"), (1510, "Kundfordringar"), (1630, "Skattekonto"),
    (1710, "Förutbetalda hyreskostnader"), (1910, "Kassa"), (1930, "Företagskonto"), (1940, "Övriga bankkonton"),
    (2081, "Aktiekapital"), (2091, "Balanserad vinst eller förlust"), (2099, "Årets resultat"),
    (2350, "Andra långfristiga skulder till kreditinstitut"), (2440, "Leverantörsskulder"),
    (2611, "Utgående moms på försäljning inom Sverige, 25 %"), (2621, "Utgående moms på försäljning inom Sverige, 12 %"),
    (2641, "Debiterad ingående moms"), (2650, "Redovisningskonto för moms"), (2710, "Personalskatt"),
    (2731, "Avräkning lagstadgade sociala avgifter"), (2920, "Upplupna semesterlöner"),
    (3001, "Försäljning inom Sverige, 25 % moms"), (3002, "Försäljning inom Sverige, 12 % moms"),
    (3740, "Öres- och kronutjämning"), (4010, "Inköp av handelsvaror"), (5010, "Lokalhyra"),
    (5410, "Förbrukningsinventarier"), (5611, "Drivmedel för personbilar"), (5800, "Resekostnader"),
    (6110, "Kontorsmateriel"), (6212, "Mobiltelefon"), (6540, "IT-tjänster"), (6570, "Bankkostnader"),
    (7010, "Löner till kollektivanställda"), (7210, "Löner till tjänstemän"), (7510, "Arbetsgivaravgifter 31,42 %"),
    (7832, "Avskrivningar på inventarier och verktyg"), (8410, "Räntekostnader för långfristiga skulder"),
    (8999, "Årets resultat"),
]
COST_CENTRES = ["Huvudkontor", "Lager Norr", "Lager Syd", "Butik Göteborg", "Butik Malmö", "Butik Umeå", "Ekonomi", "IT",
                "Inköp", "Försäljning"]
CUSTOMERS = ["Åkesson & Söner AB", "Björk \"Bygg\" HB", "Nordöstra Järn AB", "Lindqvist Måleri", "Östgöta Kök AB",
             "Fjällets Café", "Sundby Trä AB", "Hällefors VVS", "Göransson El", "Västkustens Båtar AB"]
MONTHS = ["januari", "februari", "mars", "april", "maj", "juni", "juli", "augusti", "september", "oktober", "november",
          "december"]
SUPPLIERS = ["Grossisten i Örebro AB", "Järnia Partihandel", "Skärgårdens Frakt AB", "Möbelhuset Älmhult",
             "Kontorsgiganten", "Telia Företag", "Fastighets AB Storgården", "Drivmedel Väst"]

# Opening balances of 2025 (last year's closing) and last year's result, in kronor: they sum to zero, last year's result on 2099.
OPENING = {1220: 850000, 1229: -340000, 1240: 420000, 1249: -168000, 1460: 1250000, 1510: 980000, 1630: 12000,
           1710: 45000, 1910: 18500, 1930: 2400000, 1940: 500000, 2081: -100000, 2091: -2100000, 2099: -960000,
           2350: -1800000, 2440: -610000, 2611: -95000, 2641: 41000, 2650: -64000, 2710: -98000, 2731: -105000,
           2920: -76500}
LAST_RESULT = {3001: -50400000, 3002: -3100000, 4010: 31900000, 5010: 1440000, 5410: 380000, 5611: 240000,
               5800: 180000, 6110: 95000, 6212: 88000, 6540: 410000, 6570: 36000, 7010: 7200000, 7210: 6100000,
               7510: 4178000, 7832: 170000, 8410: 123000}
LAST_RESULT[8999] = 960000


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def money(ore):
    sign = "-" if ore < 0 else ""
    ore = abs(ore)
    return f"{sign}{ore // 100}.{ore % 100:02d}"


def main(target, rows):
    vouchers = rows * 100 // 489
    rng = random.Random(2025)
    out = []
    put = out.append
    put("#FLAGGA 0")
    put('#PROGRAM "Handelssystemet Affär" "24.2 build 1187"')
    put("#FORMAT PC8")
    put('#GEN 20260120 "Eva Storm"')
    put("#SIETYP 4")
    put('#PROSA "Bokföring 2025 före bokslut"')
    put("#FNR STORM01")
    put("#ORGNR 556874-2216")
    put('#ADRESS "Eva Storm" "Hamngatan 12" "411 14 Göteborg" "031-70 12 34"')
    put('#FNAMN "Stormhamns Partihandel AB"')
    put("#FTYP AB")
    put("#RAR 0 20250101 20251231")
    put("#RAR -1 20240101 20241231")
    put("#TAXAR 2026")
    put("#KPTYP BAS2014")
    put("#VALUTA SEK")
    for number, name in ACCOUNTS:
        put(f"#KONTO {number} {quoted(name)}")
    put('#DIM 1 "Kostnadsställe"')
    put('#DIM 6 "Projekt"')
    for index, name in enumerate(COST_CENTRES):
        put(f'#OBJEKT 1 "{100 + index * 10}" {quoted(name)}')
    projects = [f"P{number:04d}" for number in range(1, 301)]
    for project in projects:
        put(f'#OBJEKT 6 "{project}" {quoted("Projekt " + project[1:] + " " + rng.choice(CUSTOMERS))}')

    # The year's vouchers, with their effect on each account.
    moved = {}

    def book(account, ore):
        moved[account] = moved.get(account, 0) + ore

    series = ["A", "B", "C", "D", "E", "L"]
    numbers = dict.fromkeys(series, 0)
    start = date(2025, 1, 1)
    lines = []
    emit = lines.append

    def voucher(kind, day, text, transactions, registered=None):
        numbers[kind] += 1
        registered = registered or day + timedelta(days=rng.randint(0, 4))
        emit(f"#VER {kind} {numbers[kind]} {day:%Y%m%d} {quoted(text)} {registered:%Y%m%d}")
        emit("{")
        for label, account, objects, ore, extra, *quantity in transactions:
            row = f"{account} {{{objects}}} {money(ore)} {day:%Y%m%d} {quoted(extra)}"
            if quantity and quantity[0] is not None:
                row += f" {quantity[0]}"
            emit(f"   #{label} {row}")
            # An added row is followed by the same row as a plain one, for readers that know only those.
            if label == "RTRANS":
                emit(f"   #TRANS {row}")
            if label != "BTRANS":
                book(account, ore)
        emit("}")

    def objects():
        centre = 100 + rng.randrange(len(COST_CENTRES)) * 10
        return f'1 "{centre}" 6 "{rng.choice(projects)}"' if rng.random() < 0.6 else f'1 "{centre}"'

    # Last year's result moved at the annual general meeting in May.
    moved_result = False
    for index in range(vouchers):
        if not moved_result and index >= vouchers * 140 // 365:
            moved_result = True
            voucher("A", date(2025, 5, 20), "Disposition av föregående års resultat",
                    [("TRANS", 2099, "", -OPENING[2099] * 100, "Årsstämma 2025-05-20"), ("TRANS", 2091, "", OPENING[2099] * 100, "Balanserat resultat")])
            continue
        day = start + timedelta(days=index * 365 // vouchers)
        kind = rng.choices(series, weights=[5, 30, 20, 20, 20, 5])[0]
        if kind == "B":
            customer = rng.choice(CUSTOMERS)
            net25, net12 = rng.randint(10000, 4000000), rng.randint(0, 800000)
            vat25, vat12 = net25 // 4, net12 * 12 // 100
            voucher("B", day, f"Kundfaktura {numbers['B'] + 10001} {customer}",
                    [("TRANS", 1510, "", net25 + net12 + vat25 + vat12, f"{customer} f {numbers['B'] + 10001}"),
                     ("TRANS", 3001, objects(), -net25, "Varor 25 %"), ("TRANS", 3002, objects(), -net12, "Varor 12 %"),
                     ("TRANS", 2611, "", -vat25, "Utgående moms 25 %"), ("TRANS", 2621, "", -vat12, "Utgående moms 12 %")])
        elif kind == "C":
            supplier = rng.choice(SUPPLIERS)
            goods, other = rng.randint(10000, 3000000), rng.randint(1000, 200000)
            vat = (goods + other) // 4
            account = rng.choice([5410, 5611, 5800, 6110, 6212, 6540])
            quantity, added = rng.random() < 0.1, rng.random() < 0.02
            rounding = rng.randint(-49, 49)
            voucher("C", day, f"Leverantörsfaktura {supplier}",
                    [("TRANS", 2440, "", -(goods + other + vat), f"{supplier} lf {rng.randint(1000, 99999)}"),
                     ("TRANS", 4010, objects(), goods, "Inköp handelsvaror", rng.randint(1, 400) if quantity else None),
                     ("TRANS", account, objects(), other, "Kostnad"),
                     ("TRANS", 2641, "", vat - rounding, "Ingående moms"),
                     ("RTRANS" if added else "TRANS", 3740, "", rounding, "Avrundning")])
        elif kind == "D":
            amounts = [rng.randint(5000, 1800000) for _ in range(4)]
            voucher("D", day, f"Inbetalningar kunder {day:%d/%m}",
                    [("TRANS", 1930, "", sum(amounts), "Bankgiro")] +
                    [("TRANS", 1510, "", -amount, f"Inbetalning {rng.choice(CUSTOMERS)}") for amount in amounts])
        elif kind == "E":
            amounts = [rng.randint(5000, 1300000) for _ in range(3)]
            fee = rng.randint(0, 2500)
            voucher("E", day, f"Utbetalningar leverantörer {day:%d/%m}",
                    [("TRANS", 2440, "", amount, f"Betalning {rng.choice(SUPPLIERS)}") for amount in amounts] +
                    [("TRANS", 6570, "", fee, "Bankavgift"), ("TRANS", 1930, "", -(sum(amounts) + fee), "Leverantörsbetalning")])
        elif kind == "L":
            wage = rng.randint(2000000, 9000000)
            tax = wage * 30 // 100
            fees = wage * 3142 // 10000
            voucher("L", day, f"Lön {MONTHS[day.month - 1]} grupp {rng.randint(1, 40)}",
                    [("TRANS", rng.choice([7010, 7210]), objects(), wage, "Bruttolön"), ("TRANS", 7510, objects(), fees, "Arbetsgivaravgifter"),
                     ("TRANS", 2710, "", -tax, "Personalskatt"), ("TRANS", 2731, "", -fees, "Sociala avgifter"),
                     ("TRANS", 1930, "", tax - wage, "Nettolön")])
        elif rng.random() < 0.5:
            net = rng.randint(2000, 300000)
            vat = net // 4
            voucher("A", day, f"Kontantförsäljning kassa {rng.randint(1, 4)}",
                    [("TRANS", 1910, "", net + vat, "Dagskassa"), ("TRANS", 3001, objects(), -net, "Försäljning \"disk\""),
                     ("TRANS", 2611, "", -vat, "Utgående moms")])
        else:
            amount = rng.randint(1000, 500000)
            account = rng.choice([5010, 5800, 6110, 6540, 8410])
            rows = [("TRANS", account, objects(), amount * 4 // 5, "Kostnad enligt kvitto"),
                    ("TRANS", 2641, "", amount - amount * 4 // 5, "Moms"), ("TRANS", 1930, "", -amount, "Betalt")]
            if rng.random() < 0.02:
                rows.append(("BTRANS", 6110, "", amount * 4 // 5, "Fel konto, rättat"))
            voucher("A", day, f"Manuell verifikation {numbers['A'] + 1}", rows)

    OPENING.update((account, kronor * 100) for account, kronor in OPENING.items())
    LAST_RESULT.update((account, kronor * 100) for account, kronor in LAST_RESULT.items())
    closing = dict(OPENING)
    result = {}
    for account, ore in moved.items():
        if account < 3000:
            closing[account] = closing.get(account, 0) + ore
        else:
            result[account] = ore
    for label, year, values in (("IB", 0, OPENING), ("UB", 0, closing), ("UB", -1, OPENING)):
        for account in sorted(values):
            put(f"#{label} {year} {account} {money(values[account])}")
    for account in sorted(result):
        put(f"#RES 0 {account} {money(result[account])}")
    for account in sorted(LAST_RESULT):
        put(f"#RES -1 {account} {money(LAST_RESULT[account])}")
    out.extend(lines)
    with open(target, "wb") as file:
        file.write(("\r\n".join(out) + "\r\n").encode("cp437"))


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 1_000_000)
