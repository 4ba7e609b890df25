#!/usr/bin/env python3
"""Writes the year after a foreign file's year as its bookkeeping would export it, SIE 4, for the walkthrough's second year: the
opening balances are the closing of the first year as the walkthrough leaves it (the file's closing balances, 250 less cash on the
account that the walk counts and the year's result on the equity account that the walk books it to, where a company's earlier result
that still stood there has gone to retained earnings, as "Boka årets resultat" moves it), last year is that closing, and a year of
vouchers follows: the result carried to retained earnings (or, for a sole trader or a partnership, last year's withdrawals, deposits
and result to the capital accounts), sales and costs every month and the year's depreciation. No tax is booked.

usage: make-next-year-of.py FILE.se CASH_ACCOUNT RESULT_ACCOUNT OUT.se

CASH_ACCOUNT is the account of the walk's line "[Bilagor] räknad kassa på NNNN"; RESULT_ACCOUNT the equity account that "Boka årets
resultat" books the result to (2099 for an aktiebolag or an association, the owner's or the partners' account otherwise)."""
import datetime
import random
import re
import sys
from collections import defaultdict
from decimal import Decimal

CENT = Decimal("0.01")


def decode(data):
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("cp1252" if b"#FORMAT ANSI" in data else "cp437")


def is_balance(account):
    """A balance account by its class, the first digit, as a chart of four digits and one of five (11110) number them alike."""
    return str(account)[0] in "12"


def four_digits(account):
    """The account's first four digits, as a sub-account of five (65701) belongs to its account of four (6570)."""
    return int(str(account)[:4])


def shift(date, years=1):
    return f"{int(date[:4]) + years}{date[4:]}"


def main(source, cash, result_account, target):
    text = decode(open(source, "rb").read())
    head, chart = [], []
    ub, res, ib = {}, {}, {}
    year = None
    for line in re.split(r"\r?\n", text):
        fields = re.findall(r'"[^"]*"|\{[^}]*\}|\S+', line)
        if not fields:
            continue
        label = fields[0]
        if label in ("#IB", "#UB", "#RES") and fields[1] == "0":
            {"#IB": ib, "#UB": ub, "#RES": res}[label][int(fields[2])] = Decimal(fields[3])
        elif label in ("#IB", "#UB", "#RES", "#PSALDO", "#PBUDGET", "#OIB", "#OUB", "#TRANS", "#RTRANS", "#BTRANS"):
            continue
        elif label in ("#KONTO", "#KTYP", "#SRU", "#DIM", "#OBJEKT", "#ENHET"):
            chart.append(line)
        elif label == "#VER" or line.startswith(("{", "}")):
            continue
        elif label == "#RAR":
            if fields[1] == "0":
                year = (fields[2], fields[3])
        elif label not in ("#FORMAT", "#GEN", "#TAXAR", "#SIETYP"):
            head.append(line)
    accounts = {int(re.findall(r"\S+", line)[1]) for line in chart if line.startswith("#KONTO")}
    owners = next((re.findall(r"\S+", line)[1] for line in head if line.startswith("#FTYP")), "AB")

    # The first year's closing as the walk leaves it: the counted cash 250 less, booked to 6570 (or the chart's first cost account),
    # and the year's result on the equity account.
    cost = 6570 if 6570 in accounts else min(a for a in accounts if 5000 <= a <= 7999)
    last_res = {a: v for a, v in res.items() if four_digits(a) < 8999}
    last_res[cost] = last_res.get(cost, Decimal(0)) + Decimal("250.00")
    closing = {a: v for a, v in ub.items() if is_balance(a)}
    closing[cash] -= Decimal("250.00")
    year_result = -sum(last_res.values())
    # An 8999 that the file holds already is a result booked: what remains unbooked goes to the equity account.
    closing[result_account] = closing.get(result_account, Decimal(0)) - sum(closing.values())
    assert sum(closing.values()) == 0
    earlier = closing[result_account] + year_result
    limited = owners not in ("E", "HB", "KB")
    retained = 2091 if 2091 in accounts else 2090
    # A company's result of an earlier year that still stood on the equity account of the result is moved to retained earnings by the
    # same booking, so that the closing holds only this year's result there.
    if limited and earlier != 0 and result_account != retained:
        closing[result_account] -= earlier
        closing[retained] = closing.get(retained, Decimal(0)) + earlier
    last_ib = {a: v for a, v in ib.items() if is_balance(a)}

    rng = random.Random(int(year[0]) + cash)
    vouchers = []
    # The next year begins the day after this one ends, also after a first year longer or shorter than twelve months.
    end = shift(year[1])
    start = (datetime.date(int(year[1][:4]), int(year[1][4:6]), int(year[1][6:])) + datetime.timedelta(days=1)).strftime("%Y%m%d")

    def day_in(month, day):
        y, m = int(start[:4]), int(start[4:6]) + month
        y, m = y + (m - 1) // 12, (m - 1) % 12 + 1
        return f"{y}{m:02d}{day:02d}"

    def book(day, what, rows):
        rows = [(a, Decimal(v).quantize(CENT)) for a, v in rows if Decimal(v).quantize(CENT) != 0]
        assert sum(v for _, v in rows) == 0, (what, rows)
        if rows:
            vouchers.append((day, what, rows))

    if limited and closing.get(2099, 0) != 0:
        book(day_in(0, 1), "Föregående års resultat till balanserat resultat", [(2099, -closing[2099]), (retained, closing[2099])])
    if not limited:
        # The owner's or each partner's withdrawals, deposits and result of last year into the capital account of the group.
        for account in sorted(a for a in closing if 2000 <= a <= 2069 and a % 10 != 0 and closing[a] != 0):
            capital = account - account % 10
            if capital in accounts:
                book(day_in(0, 1), "Föregående års eget kapital till kapitalkontot", [(account, -closing[account]), (capital, closing[account])])
    sales = min((a for a in res if 3000 <= a <= 3999 and res[a] < 0), default=min(a for a in accounts if 3000 <= a <= 3999))
    bought = min((a for a in res if 4000 <= a <= 7999 and a != cost and res[a] > 0), default=cost)
    receivable = 1510 if 1510 in accounts else cash
    for month in range(12):
        amount = Decimal(rng.uniform(40000, 90000)).quantize(Decimal(1))
        book(day_in(month, 10), "Försäljning", [(receivable, amount), (sales, -amount)])
        if receivable != cash:
            book(day_in(month, 25), "Inbetalning från kund", [(cash, amount), (receivable, -amount)])
        spent = (amount * Decimal("0.55")).quantize(Decimal(1))
        book(day_in(month, 20), "Inköp och kostnader", [(bought, spent), (cash, -spent)])
    # A year's depreciation on the first fixed asset that has an account for it, or, in a chart without depreciation accounts, on
    # the first fixed asset, booked against its cost as such a company books it: a building (1110-1119) at 2 % of its cost on the
    # buildings' depreciation (7821, 7820 or another of 7820-7829, where the chart has one), anything else at 20 % on the machines' and
    # equipment's (7832, 7830).
    assets = sorted(a for a in closing if 1100 <= a <= 1299 and a % 10 == 0 and closing[a] > 0)
    own_accounts = not any(1100 <= a <= 1299 and a % 10 == 9 for a in accounts)
    for asset in assets:
        depreciation = asset + 9 if asset + 9 in accounts else asset if own_accounts else None
        if depreciation is not None:
            building = 1110 <= asset <= 1119
            amount = (closing[asset] * Decimal("0.02" if building else "0.2")).quantize(Decimal(1))
            buildings = [a for a in (7821, 7820) if a in accounts] + sorted(a for a in accounts if 7820 <= a <= 7829)
            if building and buildings:
                expense = buildings[0]
            else:
                expense = 7832 if 7832 in accounts else 7830 if 7830 in accounts else min(a for a in accounts if 7800 <= a <= 7899)
            book(day_in(11, 31 if int(end[4:6]) in (1, 3, 5, 7, 8, 10, 12) else 30), "Avskrivningar",
                 [(expense, amount), (depreciation, -amount)])
            break

    vouchers.sort(key=lambda v: v[0])
    balances, results = dict(closing), defaultdict(Decimal)
    for _, _, rows in vouchers:
        for account, amount in rows:
            if is_balance(account):
                balances[account] = balances.get(account, Decimal(0)) + amount
            else:
                results[account] += amount

    out = ["#FLAGGA 0", "#FORMAT PC8", "#SIETYP 4", f"#GEN {shift(end[:4] + '0212', 0)}"]
    out += [line for line in head if not line.startswith("#FLAGGA")]
    out += [f"#RAR 0 {start} {end}", f"#RAR -1 {year[0]} {year[1]}"]
    for used in sorted(a for _, _, rows in vouchers for a, _ in rows if a not in accounts and a != result_account):
        sys.exit(f"account {used} is not in the chart")
    out += chart
    # The account that the walk created for the result in the first year's closing.
    if result_account not in accounts:
        out += [f'#KONTO {result_account} "Årets resultat"', f"#KTYP {result_account} S"]
    out += [f"#IB 0 {a} {v:.2f}" for a, v in sorted(closing.items()) if v != 0]
    out += [f"#IB -1 {a} {v:.2f}" for a, v in sorted(last_ib.items()) if v != 0]
    out += [f"#UB 0 {a} {v:.2f}" for a, v in sorted(balances.items()) if v != 0 or a in closing]
    out += [f"#UB -1 {a} {v:.2f}" for a, v in sorted(closing.items()) if v != 0]
    out += [f"#RES 0 {a} {v:.2f}" for a, v in sorted(results.items())]
    out += [f"#RES -1 {a} {v:.2f}" for a, v in sorted(last_res.items()) if v != 0]
    for number, (day, what, rows) in enumerate(vouchers, 1):
        out.append(f'#VER A {number} {day} "{what}" {day}')
        out.append("{")
        out += [f"   #TRANS {a} {{}} {v:.2f}" for a, v in rows]
        out.append("}")
    open(target, "wb").write(("\r\n".join(out) + "\r\n").encode("cp437"))
    print(f"{len(vouchers)} vouchers, last year's result {year_result:.2f}, this year's {-sum(results.values()):.2f}", file=sys.stderr)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4])
