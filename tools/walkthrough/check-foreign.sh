#!/usr/bin/env bash
# usage: check-foreign.sh WALKTHROUGH OUT_DIR SIE_FILE...
# Runs the walkthrough on SIE files written the ways other programs write them, with K2 and with K3, and checks that each comes through
# the whole road: the printouts, the closing transactions, the check, the restored backup and next year's closing. Each run's folder
# is named after its file, so that a name outside ASCII reaches the program's paths.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/report-text.sh"
walkthrough=$1 out=$2
shift 2
mkdir -p "$out"
failures=0
# The year's result before the walk books it and the balance sheet's difference after, from each file's own figures: the walk counts
# 250 less cash than the ledger holds and books the difference as a cost. A file that reads wrongly (a balance lost, a period file read
# by its opening balances, a five-digit bank account taken for a result account) misses these.
declare -A expected=(
    [Norrsken_Handel_AB.se]="121250.00 5000.00" [Enskild_firma_brutet_år.se]="299750.00 0.00" [Lindqvist_och_Berg_HB.se]="-250.00 0.00"
    [Fjällbris_Bygg_AB.se]="-262990.00 0.00" [Saltsjö_Konsult_AB.se]="871262.00 0.00" [Ekbacken_ek_för.se]="44930.00 0.00"
    [Ödmans_Åkeri_KB.se]="583896.00 0.00" [Granlid_Verkstad_AB.se]="203596.00 0.00"
    [Vitsippan_Fastigheter_AB.se]="407705.29 0.00" [Hallonbacken_Media_AB.se]="248138.00 0.00" [Kvarnstugan_Café_AB.se]="-190954.00 0.00"
    [Blåklint_Odlarförening_ek_för.se]="92900.00 0.00" [Tallmon_och_Son_HB.se]="508606.93 0.00" [Sjöbris_Fotografi.se]="346410.00 0.00"
    [Granhults_Design_AB.se]="-58862.60 0.00" [Sjöviks_Fastighets_AB.se]="-79964.18 0.00" [Åkerlunds_Snickeri_AB.se]="89750.00 0.00"
    [Solrosen_Konsumentförening_ek_för.se]="64382.00 0.00" [Lövgrens_Kiosk_AB.si]="23500.00 0.00"
    [Strandkaféet_i_Ystad_AB.si]="148603.79 0.00" [Tornstigens_Måleri_AB.se]="350.00 0.00" [Bergslagens_El_AB.se]="79750.00 100000.00"
    [Ljungdalens_Verktygshandel_AB.se]="833222.00 0.00" [Hembygdsföreningen_Lärkängen.se]="67100.00 0.00"
    [Lövholmens_Webbyrå_AB.se]="-71200.00 0.00" [Ekeskogs_Mekaniska_AB.se]="139320.00 0.00"
    [Brattåsens_Plastindustri_AB.se]="3386311.60 0.00"
    [Hagströms_Trädgårdstjänst.se]="623310.00 0.00" [Nordvik_Marinteknik_AB.se]="345898.00 0.00"
    [Rönnqvists_Bageri.se]="560962.92 0.00" [Storåns_Bilverkstad_HB.se]="-250.00 0.00"
    [Stormhamns_Partihandel_AB_20000.se]="-497257.43 0.00" [Stormhamns_Partihandel_AB_1000000.se]="80800678.05 0.00"
    [Vänerns_Livsmedelsgrossist_AB.se]="15010864.30 0.00" [Kvarntorps_Ventilation_AB.se]="455426.45 0.00"
    [Kortåsens_Reklam_AB.se]="303194.00 0.00" [Förlängda_Fonder_AB.se]="360844.00 0.00"
    [Brf_Lönnkronan.se]="-183854.00 0.00" [Kärnborg_Invest_AB.se]="3256580.00 0.00"
    [Stiftelsen_Hedvig_Ahlgrens_Minnesfond.se]="-282630.00 0.00" [Wahlbergs_Strategikonsult_AB.se]="308761.40 0.00"
    [Sandvrets_Fastigheter_AB.se]="1488996.00 0.00" [Vikarby_Logistik_AB.se]="266374.00 0.00"
    [Hammarö_Pumpimport_AB.se]="712284.30 0.00" [Slättbygdens_Spannmålsförening_ek_för.se]="4938094.00 0.00"
    [Videbergs_Konsult_AB.se]="70600.00 0.00" [Kvistens_Bokhandel_AB.se]="9650.00 0.00" [Alvhagens_Elteknik_AB.se]="404790.00 0.00"
    [Saltängens_Bageri_AB.se]="261022.00 0.00" [Björkvikens_Maskinuthyrning_AB.se]="1305629.20 0.00"
    [Lindblads_Golvläggning.se]="470250.00 0.00")
# What a file's faults must make the program say (messages.txt, each a regular expression) and the closed report print (its text with
# runs of blanks as one): a wrong organisation number named by the guide and the check, the note on the employees with
# the check's warning, a tax paid beyond the tax and a supplier paid too much shown as receivables, equity below half the share
# capital, last year's result on 2099 moved to retained earnings, a dividend and a reduction of the share capital each on its row, and
# the owners' equity of a partnership and a sole trader with their withdrawals (a sole trader's expansion fund within it), last
# year's result split out of the retained earnings that last year's closing balances hold it in, a result that the balances hold
# already without a booking on 8999 taken once, and
# the net turnover of a company that only lets premises, which its multi-year overview gives as none, and the note on equipment
# whose depreciation went to an account that no row takes, which shows no acquisition and differs from the balance sheet;
# vouchers without numbers or series numbered and said so, an account that no row of the statements takes named at import, in the
# mapping table (which opens by itself) and by the check, with the note that it leaves apart from the balance sheet, last year's
# depreciation that the accumulated depreciation did not receive named as a difference of last year's fixed-asset notes, a repeated
# result named with both lines, and a partnership's opening equity
# of last year that is only what its closing balances leave once last year's result is taken out, named with both figures; a
# company's salaries without the average number of employees named as an error, and shares in a subsidiary whose note names none;
# a non-profit association's last year's result carried forward by its annual meeting, from its own column of the changes in
# equity, and the income tax that the forms compute on its result, not booked, which it is asked to judge; a machine bought and
# two sold, each on its row of the machines' note; a first year's loss that leaves equity below half the share capital paid in; a
# group contribution given, the change of the reserves and a dividend, each on its row; the tax that the computation gives once the
# walk's counted cash has lowered the result, against the tax booked; a wholesaler's and a consultancy's files taken before the
# year-end entries, whose tax the forms compute and the books lack; a shortened year's tax, whose standard income on the reserves
# counts its days, and its report, whose last year is the twelve months of the year before; account names in UTF-8 inside a file of
# code page 437, each line named at import; a housing cooperative's contributions paid in and its fund for outer maintenance, each
# on its row, and its loans' short-term part; a holding company's financial items, appropriations and written-down shares, the sale
# of a subsidiary's shares on the note's row of sales, not as a negative acquisition, and the check's error where the tax that the
# forms compute differs from the tax booked; a foundation without an auditor, which the law asks of it, that books no income tax,
# asked to judge the tax that the forms compute on its result, its grants and its written-down shares, and prints its equity, the capital given by its founder among it, on the rows of
# free equity, as the statements have no rows of a foundation's own, its portfolio's purchases, sales and impairment in the note, and
# its board, which has the result at its disposal, in its own words; a consultancy whose booked
# tax deducts last year's loss and adds back the yield tax of its endowment insurance, both of which the user types into the forms,
# so that the check names the difference, and whose report prints its appropriations, its tax, the endowment insurance and the
# pension provision that it secures, and its written-down shares, each on its row; and a balance sheet of two pages, whose
# short-term debts stay below the long-term ones on a page that has room for them;
# a property company's tax booked after the buildings' tax depreciation, which the
# forms leave for the user to type, named as differing from the tax that they compute, its revaluation reserve on its rows, and
# the note on its buildings with a component replaced (the old one's cost and depreciation written off) and the revaluation on
# its own row, apart from the year's acquisitions; a subsidiary's group contribution received on its row among the
# appropriations, its receivables, liabilities and interest on the group companies' rows, its staff without their average number
# and its tax booked before the counted cash;
# a company in foreign currency whose exchange gains and losses of the trade lie among
# the operating items and those of its currency account and its loan in euro among the financial items, with the loan as revalued
# at the year's end; and a farmers' cooperative with its members' contributions, paid in and paid back each on its row (as a
# consumers' cooperative's too), its reserve fund and the transfer to it, the patronage refund that its meeting decided, the meeting's
# words, the depreciation of its machines as that, and no auditor.
# Parted by ";".
declare -A says=(
    [Björkvikens_Maskinuthyrning_AB.se]='^ *Varning: Procentsats saknas i procentfilen, blanketten räknar med lägsta räntan\. \([0-9.]+ Beräkning av skattepliktig schablonintäkt på periodiseringsfonder: Procentfilen saknar Statslåneränta 30 november föregående år \(9\) för 2027 \(blanketten räknar med lägsta räntan 0,50 %\)\.\)$'
    [Granlid_Verkstad_AB.se]='^\[Varning\] Organisationsnumret 557111-0918 har fel kontrollsiffra;^ *Varning: Grunduppgifter - Organisationsnumret är fel;^ *Varning: Grunduppgifter årsredovisning - Medelantal anställda saknas'
    [Kvarnstugan_Café_AB.se]='^ *Varning: Det egna kapitalet understiger hälften av det registrerade aktiekapitalet\. En kontrollbalansräkning ska upprättas \(ABL 25 kap\. 13 §\)'
    [Ekbacken_ek_för.se]='^ *Varning: Det finns en differens mellan balans-/resultaträkningsrad och tillhörande not\. \(.Not [0-9]+ Byggnader och mark. fg års differens : 48.000 kr\.\);^ *Varning: Det finns en differens mellan balans-/resultaträkningsrad och tillhörande not\. \(.Not [0-9]+ Inventarier, verktyg och installationer. fg års differens : 17.000 kr\.\)'
    [Blåklint_Odlarförening_ek_för.se]='^\[Kontroll\] '
    [Lövgrens_Kiosk_AB.si]='^ *6 verifikationer saknade nummer och har fått nästa lediga nummer i sin serie\.$'
    [Strandkaféet_i_Ystad_AB.si]='^ *10 verifikationer i filen saknade serie och har fått serien A\. 10 verifikationer saknade nummer'
    [Bergslagens_El_AB.se]='färre än fyra siffror .*: 119 \(-100.000,00\)$;^\[Fönster 134\] Kopplingstabell;^ *Fel: Konton med saldon som inte är kopplade till något baskonto \(119 Ack avskr inventarier: -100.000,00 kr\);^ *Varning: Det finns en differens mellan balans-/resultaträkningsrad och tillhörande not\. \(.Not [0-9]+ Inventarier, verktyg och installationer. differens : 20.000 kr\.\)'
    [Lindqvist_och_Berg_HB.se]='^ *Varning: Eget kapital vid föregående års början är inte känt\. \(SIE-filen har inga ingående balanser för föregående år \(#IB -1\)\. Föregående års eget kapital vid räkenskapsårets början, -58 000,00 kr, är det utgående egna kapitalet minskat med föregående års resultat, 238 000,00 kr,'
    [Tornstigens_Måleri_AB.se]='^ *Rad 23: #RES för konto 3011 år 0 står redan på rad 21, med beloppet -1000\.00\. Det första beloppet är inläst, och -1\.00 här är inte inläst\.$'
    [Hembygdsföreningen_Lärkängen.se]='^ *Varning: Beräknad skatt är inte bokförd\. Bedöm om skatten ska betalas\. \(18\.1 Skattekostnad och skatteskuld: Beräknad skatt 10.732 är inte bokförd\.\)$;^ *Varning: Beräknad skatt är inte bokförd\. Bedöm om skatten ska betalas\. \(18\.3 Skatteberäkning: Beräknad skatt 10.732 är inte bokförd\.\)$'
    [Brattåsens_Plastindustri_AB.se]='^ *Fel: Grunduppgifter årsredovisning - Medelantal anställda saknas\. \(Lön är bokförd;^ *Varning: Uppgifter om dotterföretag saknas i noten Andelar i koncernföretag'
    [Nordvik_Marinteknik_AB.se]='^ *Fel: Beräknad skatt stämmer inte med bokförd skatt\. \(19\.1 Skattekostnad och skatteskuld: Beräknad skatt 90 825, bokförd skatt 90 887\. Differens 62\.\)'
    [Lövholmens_Webbyrå_AB.se]='^ *Varning: Det egna kapitalet understiger hälften av det registrerade aktiekapitalet\. En kontrollbalansräkning ska upprättas \(ABL 25 kap\. 13 §\)\. \(Eget kapital: -46.200,00 kr Aktiekapital: 25.000,00 kr\)'
    [Vänerns_Livsmedelsgrossist_AB.se]='^ *Fel: Beräknad skatt stämmer inte med bokförd skatt\. \([0-9]+\.1 Skattekostnad och skatteskuld: Beräknad skatt 3.103.451 är inte bokförd\.\)'
    [Kvarntorps_Ventilation_AB.se]='^ *Fel: Beräknad skatt stämmer inte med bokförd skatt\. \(18\.1 Skattekostnad och skatteskuld: Beräknad skatt 119.747, bokförd skatt 119.809\. Differens 62\.\)'
    [Storåns_Bilverkstad_HB.se]='^ *Rad 91: ;^ *Rad 114: ;^ *Rad 132: '
    [Kärnborg_Invest_AB.se]='^ *Fel: Beräknad skatt stämmer inte med bokförd skatt\. \([0-9]+\.1 Skattekostnad och skatteskuld: Beräknad skatt [0-9 ]+, bokförd skatt 288 070\.'
    [Stiftelsen_Hedvig_Ahlgrens_Minnesfond.se]='^ *Varning: Beräknad skatt är inte bokförd\. Bedöm om skatten ska betalas\. \([0-9]+\.1 Skattekostnad och skatteskuld: Beräknad skatt 32.403 är inte bokförd\.\)$;^ *Varning: Grunduppgifter årsredovisning - Stiftelsen har ingen revisor\.'
    [Wahlbergs_Strategikonsult_AB.se]='^ *Fel: Beräknad skatt stämmer inte med bokförd skatt\. \([0-9]+\.1 Skattekostnad och skatteskuld: Beräknad skatt 123.476, bokförd skatt 114.165\. Differens 9.311\.\)$'
    [Sandvrets_Fastigheter_AB.se]='^ *Fel: Beräknad skatt stämmer inte med bokförd skatt\. \([0-9]+\.1 Skattekostnad och skatteskuld: Beräknad skatt 341 300, bokförd skatt 164 429\. Differens 176 871\.\)'
    [Vikarby_Logistik_AB.se]='^ *Fel: Grunduppgifter årsredovisning - Medelantal anställda saknas\. \(Lön är bokförd;^ *Fel: Beräknad skatt stämmer inte med bokförd skatt\. \([0-9]+\.1 Skattekostnad och skatteskuld: Beräknad skatt 70 719, bokförd skatt 70 781\. Differens 62\.\)'
    [Hammarö_Pumpimport_AB.se]='^ *Fel: Beräknad skatt stämmer inte med bokförd skatt\. \([0-9]+\.1 Skattekostnad och skatteskuld: Beräknad skatt 188.593, bokförd skatt 188.634\. Differens 41\.\)'
    [Videbergs_Konsult_AB.se]='^ *Fel: Beräknad skatt stämmer inte med bokförd skatt\. \([0-9]+\.1 Skattekostnad och skatteskuld: Beräknad skatt 14.543 är inte bokförd\.\)$'
    [Slättbygdens_Spannmålsförening_ek_för.se]='^ *Fel: Beräknad skatt stämmer inte med bokförd skatt\. \(20\.1 Skattekostnad och skatteskuld: Beräknad skatt 1.293.618, bokförd skatt 1.293.680\. Differens 62\.\);^ *Varning: Grunduppgifter årsredovisning - Föreningen har ingen revisor\.')
# What the program must not say of a file: a sole trader whose last year's closing balances keep the result and the withdrawals on
# their own accounts shows last year's opening equity as its accounts held it, with nothing to name; a deferred tax whose last
# year's opening the file gives has a note on provisions that opens with it; a non-profit association that books no income tax,
# whose members' fees, grants and gifts are not taxable, is asked for no auditor, which the law does not ask of it, and is asked to judge
# the tax that the forms compute, not given an error, and so is a
# foundation; a sole trader takes up no standard income on its reserves, which only a legal person does; and the tax note of a K3 report, whose
# reconciliation explains the tax and is no part of the note's total, adds up to the income statement's tax; and a consultancy whose
# program gives every account an opening balance, its result accounts at 0 beside last year's results, and writes a corrected row
# as a removed row and an added one with its copy, and a row of 0, has nothing to be named at import.
declare -A silent=(
    [Enskild_firma_brutet_år.se]='föregående års början är inte känt'
    [Hembygdsföreningen_Lärkängen.se]='^ *Fel: Beräknad skatt;ingen revisor'
    [Brattåsens_Plastindustri_AB.se]='Avsättningar. fg års differens'
    [Hagströms_Trädgårdstjänst.se]='Schablonintäkt på periodiseringsfonder saknas'
    [Vänerns_Livsmedelsgrossist_AB.se]='Skatt på årets resultat. (fg års )?differens'
    [Kvarntorps_Ventilation_AB.se]='Skatt på årets resultat. (fg års )?differens'
    [Stiftelsen_Hedvig_Ahlgrens_Minnesfond.se]='^ *Fel: Beräknad skatt'
    [Videbergs_Konsult_AB.se]='olika UB fg\. år;balanserar inte;förklarar inte saldona;Följande rader i filen'
    [Kvistens_Bokhandel_AB.se]='balanserar inte;inget belopp;förklarar inte saldona;Följande rader i filen'
    [Kortåsens_Reklam_AB.se]='För stor avsättning till periodiseringsfond')
declare -A prints=(
    [Lindblads_Golvläggning.se]='Insättningar och uttag under året -190 000$;Årets resultat 470 250$;Eget kapital vid räkenskapsårets slut 280 250$'
    [Granlid_Verkstad_AB.se]='Medelantal anställda 0 0;(Övriga fordringar 36 125|Aktuell skattefordran 33 625) -;Leverantörsskulder - 80 000;Balanserat resultat 250 000 150 000'
    [Åkerlunds_Snickeri_AB.se]='Balanseras i ny räkning 120 000 -120 000 -;Belopp vid årets utgång 50 000 320 000 89 750 459 750;Summa eget kapital 459 750 370 000'
    [Vitsippan_Fastigheter_AB.se]='Belopp vid årets ingång 100 000 212 614 81 923 394 537;Balanseras i ny räkning 81 924 -81 923 1;Balanserat resultat 294 538 212 614;Årets resultat 407 705 81 923;SUMMA EGET KAPITAL OCH SKULDER 2 034 728 1 696 768;Nettoomsättning - -'
    [Hallonbacken_Media_AB.se]='Utdelning -150 000 -150 000;Minskning av aktiekapital -100 000 100 000 -;Belopp vid årets utgång 100 000 236 100 248 138 584 238;Aktiekapital 100 000 200 000'
    [Kvarnstugan_Café_AB.se]='Summa eget kapital -165 254 25 700'
    [Blåklint_Odlarförening_ek_för.se]='Summa kortfristiga fordringar 41 600 2 400;Leverantörsskulder - 31 000'
    [Tallmon_och_Son_HB.se]='Insättningar och uttag under året -395 000 -;Eget kapital vid räkenskapsårets slut 253 607 140 000'
    [Sjöbris_Fotografi.se]='Insättningar och uttag under året -225 000 -;Eget kapital vid räkenskapsårets slut 213 860 92 450'
    [Bergslagens_El_AB.se]='Utgående anskaffningsvärden 300 000 300 000;Utgående avskrivningar -20 000 -;Redovisat värde 280 000 300 000'
    [Solrosen_Konsumentförening_ek_för.se]='Medlemsinsatser 184 000 180 000;Inbetalda insatser 6 000 6 000;Återbetalning av insatser -2 000 -2 000;Avsättning till reservfond 5 000 -5 000;Till föreningsstämmans förfogande står:;fastställts på föreningsstämma den;verksamhet som anges i stadgarna'
    [Hembygdsföreningen_Lärkängen.se]='Belopp vid årets ingång 195 670 18 470 214 140;Balanseras i ny räkning 18 470 -18 470 -;Belopp vid årets utgång 214 140 67 100 281 240;Balanserat resultat 214 140 195 670'
    [Brattåsens_Plastindustri_AB.se]='Årets anskaffningar 1 200 000 850 000;Försäljningar och utrangeringar -1 000 000;Belopp vid årets utgång 500 000 100 000 4 834 331 3 386 312 8 820 643;Balansräkning 3-4$'
    [Nordvik_Marinteknik_AB.se]='Utdelning -150 000 -150 000;Fondemission 50 000 -50 000 -;Aktieägartillskott 200 000 200 000;Belopp vid årets utgång 100 000 866 329 345 898 1 312 227;Aktiekapital 100 000 50 000;Fordringar hos koncernföretag [0-9 ]*408 000 -;Övriga rörelseintäkter( [0-9])? 3 600 2 100;Övriga rörelsekostnader( [0-9])? -4 000 -1 400;SUMMA TILLGÅNGAR 1 516 794 1 321 726'
    [Ekeskogs_Mekaniska_AB.se]='Lämnade koncernbidrag -600 000 -500 000;Förändring av periodiseringsfonder 42 000 -160 000;Utdelning -350 000 -350 000;Skulder till koncernföretag 600 000 500 000'
    [Vänerns_Livsmedelsgrossist_AB.se]='Nettoomsättning 286 483 188 270 598 732;Utdelning -4 500 000 -4 500 000;Summa eget kapital 61 002 696 50 491 833;SUMMA TILLGÅNGAR 96 635 127 86 422 838'
    [Kvarntorps_Ventilation_AB.se]='Nettoomsättning 3 815 690 5 550 000;Årets resultat 455 426 333 834;Ingående avskrivningar -356 000 -216 000;Belopp vid årets utgång 100 000 982 954 455 426 1 538 380'
    [Rönnqvists_Bageri.se]='Eget kapital vid räkenskapsårets början 1 112 252 1 132 263;Insättningar och uttag under året -279 200 -460 000;Eget kapital vid räkenskapsårets slut 1 394 015 1 112 252;Periodiseringsfonder 350 000 200 000'
    [Storåns_Bilverkstad_HB.se]='Eget kapital vid räkenskapsårets början 1 495 370 1 492 107;Insättningar och uttag under året -450 000 -440 000;Eget kapital vid räkenskapsårets slut 1 788 564 1 495 370'
    [Brf_Lönnkronan.se]='Inbetalda insatser 1 550 000 1 550 000;Belopp vid årets utgång 38 800 000 1 355 000 -4 628 000 -183 854 35 343 146;Summa eget kapital 35 343 146 33 977 000;kreditinstitut( [0-9]+)? 400 000 400 000$;fastställts på föreningsstämma den'
    [Kärnborg_Invest_AB.se]='Resultat från andelar i koncernföretag [0-9 ]*2 550 000 400 000;Lämnade koncernbidrag -300 000 -;Förändring av periodiseringsfonder 250 000 -210 000;Redovisat värde 250 000 600 000;Skulder till koncernföretag 300 000 -;SUMMA TILLGÅNGAR 10 175 600 7 645 200;^ *Försäljningar, utrangeringar och amorteringar -500 000$'
    [Stiftelsen_Hedvig_Ahlgrens_Minnesfond.se]='Balanserat resultat 9 719 500 9 307 200;Summa fritt eget kapital 9 436 870 9 719 500;Summa eget kapital 9 436 870 9 719 500;Belopp vid årets utgång 9 719 500 -282 630 9 436 870;Stiftelsen bedriver den verksamhet som anges i stadgarna;Till styrelsens förfogande står:;Försäljningar, utrangeringar och amorteringar -730 000$;Årets nedskrivningar och återföringar -180 000 -$;Redovisat värde 6 790 000 6 850 000;SUMMA TILLGÅNGAR 9 584 420 9 876 000'
    [Wahlbergs_Strategikonsult_AB.se]='Förändring av periodiseringsfonder -10 000 70 000;Skatt på årets resultat( [0-9]+)? -114 165 -$;Periodiseringsfonder 505 000 495 000;Andra långfristiga fordringar( [0-9]+)? 600 000 480 000;Andra långfristiga värdepappersinnehav( [0-9]+)? 80 000 200 000;Årets nedskrivningar och återföringar -120 000 -$;pensioner och liknande förpliktelser 600 000 480 000$;(Aktuella s|S)katteskulder 95 277 29 112;Belopp vid årets utgång 50 000 401 197 308 761 759 958;SUMMA TILLGÅNGAR 2 199 256 1 636 230'
    [Sandvrets_Fastigheter_AB.se]='Uppskrivningsfond( [0-9]+)? 2 382 000 -$;Uppskrivningsfond 2 382 000 2 382 000$;Belopp vid årets utgång 500 000 2 382 000 11 516 889 1 488 996 15 887 885;Ingående anskaffningsvärden 43 500 000 43 500 000;Årets anskaffningar 2 100 000 -$;Årets förändring av uppskrivningar 3 000 000;Försäljningar och utrangeringar -1 600 000;Försäljningar och utrangeringar 310 000 -;Årets avskrivningar -991 125 -988 000;Redovisat värde 37 422 875 34 604 000;Övriga rörelsekostnader -1 290 000 -;Övriga skulder till kreditinstitut( [0-9]+)? 800 000 800 000'
    [Vikarby_Logistik_AB.se]='Erhållna koncernbidrag 1 800 000 300 000;Summa bokslutsdispositioner( [0-9]+)? 1 800 000 300 000;Resultat före skatt 337 155 935 168;Fordringar hos koncernföretag 1 950 000 450 000;Skulder till koncernföretag 1 750 000 2 000 000;Skulder till koncernföretag 150 000 150 000;Från koncernföretag 42 000 36 000;Till koncernföretag -90 000 -99 000;Utdelning -600 000 -600 000;SUMMA TILLGÅNGAR 5 460 343 5 900 952'
    [Hammarö_Pumpimport_AB.se]='Övriga rörelseintäkter( [0-9])? 81 860 48 200;Övriga rörelsekostnader -58 240 -35 400;Övriga ränteintäkter och liknande resultatposter -36 03[01] 12 600;Räntekostnader och liknande resultatposter 7 146 -185 800;Övriga skulder till kreditinstitut 2 479 500 2 872 500;Kassa och bank 1 621 449 1 869 600;SUMMA TILLGÅNGAR 6 449 915 5 724 800;Belopp vid årets utgång 100 000 1 688 300 712 284 2 500 584;(Fordringar och skulder i utländsk valuta är omräknade till balansdagens kurs|Transaktioner i utländsk valuta räknas om till transaktionsdagens kurs)'
    [Kvistens_Bokhandel_AB.se]='Nettoomsättning 40 000 -;Övriga externa kostnader -30 350 -;Kassa och bank 109 650 100 000;SUMMA TILLGÅNGAR 109 650 100 000'
    [Videbergs_Konsult_AB.se]='Nettoomsättning 90 000 100 000;Övriga externa kostnader -19 400 -70 000;Kundfordringar 62 500 -$;Kassa och bank 128 100 120 000;Balanserat resultat 70 000 40 000;SUMMA TILLGÅNGAR 190 600 120 000'
    [Slättbygdens_Spannmålsförening_ek_för.se]='Medlemsinsatser 14 475 000 14 350 000;Reservfond 4 690 000 4 230 000;Avsättning till reservfond 460 000 -460 000 -;(Utdelning|Återbäring) -1 800 000 -1 800 000;Inbetalda insatser 300 000 300 000;Återbetalning av insatser -175 000 -175 000;Belopp vid årets utgång 14 475 000 4 690 000 20 760 000 4 938 094 44 863 094;Nettoomsättning 207 600 000 223 100 000;SUMMA TILLGÅNGAR 78 496 504 80 210 000;Årets avskrivningar -2 870 000 -2 550 000;Till föreningsstämmans förfogande står:;fastställts på föreningsstämma den')
# What the whole printout must print (its text with runs of blanks as one): a reserve reversed in credit on 8810, which the booked
# result holds, counted once in the basis of the allocation and listed under the return's field of reversals, in the field-code report
# and in the mapping table by base account, under the reversal's base account; a reserve of a year that began in 2019 reversed with its
# uplift of 4 %, the standard income on the reserves and a group contribution given under its field, and one received
# under its own and in the tax computation; a shortened year's standard
# income, the year's share of its days, in the basis of the allocation; a sole trader's payments of tax from the business's
# account (2012) among the year's withdrawals, not in the opening equity; a partnership's maximum allocation of nothing, with
# neither a percentage nor a basis, as its partners make the allocations; a consultancy's reserve of 2019 reversed in its sixth year
# with its uplift, the standard income on the reserves that the year began with, its non-deductible costs in the basis of the
# allocation and the tax at the year's rate.
declare -A printsAll=(
    [Alvhagens_Elteknik_AB.se]='Årets maximala avsättning till periodiseringsfond 25,00 % av 465 040 = 116 260$;^0 x\( 473 / 365 \) 0$;x 2,15 % x 110,15 % - 0$;huvudregeln = 61,00 % av restbeloppet 0$;Årets beräknade skattekostnad \( 20,60 %\) -95 790 -95 790 -83 430$'
    [Saltängens_Bageri_AB.se]='^0 x\( 92 / 365 \) 0$;huvudregeln = 92,50 % av restbeloppet 0$;Årets maximala avsättning till periodiseringsfond 25,00 % av 261 272 = 65 318$;Årets beräknade skattekostnad \( 20,60 %\) -53 807 -53 807 -53 807$'
    [Björkvikens_Maskinuthyrning_AB.se]='Följande schablonintäkt ska tas upp som inkomst vid beskattningsår 2027 1 650$;^1 650 x\( 365 / 365 \) 1 650$;Skattemässigt tillägg vid återföring av periodiseringsfond 4\.6\.d \+ specifikation 2 400,00$;Årets maximala avsättning till periodiseringsfond 25,00 % av 1 309 929 = 327 482$;Årets beräknade skattekostnad \( 20,60 %\) .* -269 839$'
    [Lindblads_Golvläggning.se]='huvudregeln = 74,80 % av restbeloppet 0$'
    [Hagströms_Trädgårdstjänst.se]='^ *-351 000,00 0,00$'
    [Lindqvist_och_Berg_HB.se]='Årets maximala avsättning till periodiseringsfond % av = 0$'
    [Ljungdalens_Verktygshandel_AB.se]='Årets återföring från periodiseringsfond som inte är bokförd \+$;Underlag för avsättning till periodiseringsfond 805 772$;Årets maximala avsättning till periodiseringsfond 25,00 % av 805 772 = 201 443$;^3\.21 Summa -40 000,00$;^8819 8810 Förändring av periodiseringsfond 3\.21 -40 000,00$'
    [Ekeskogs_Mekaniska_AB.se]='Underlag för avsättning till periodiseringsfond 312 850$;Årets maximala avsättning till periodiseringsfond 25,00 % av 312 850 = 78 212$;Skattemässigt tillägg vid återföring av periodiseringsfond 4\.6\.d \+ specifikation 4 800,00$;Följande schablonintäkt ska tas upp som inkomst vid beskattningsår 2025 14 112$;^3\.19 Summa 600 000,00$'
    [Kvarntorps_Ventilation_AB.se]='x\( 243 / 365 \) 3 523$;Följande schablonintäkt ska tas upp som inkomst vid beskattningsår 2025 3 523$;Underlag för avsättning till periodiseringsfond 661 608$'
    [Wahlbergs_Strategikonsult_AB.se]='Följande schablonintäkt ska tas upp som inkomst vid beskattningsår 2025 9 702$;Total avsättning till periodiseringsfond vid beskattningsårets ingång 495 000$;Periodiseringsfond som måste återföras i år 90 000$;Skattemässigt tillägg vid återföring av periodiseringsfond 4\.6\.d \+ specifikation 3 600,00$;Ej avdragsgilla kostnader \(bilaga nr \) \+ 163 262$;Underlag för avsättning till periodiseringsfond 699 740$;Årets maximala avsättning till periodiseringsfond 25,00 % av 699 740 = 174 935$;Årets skattekostnad 20,60 % x 599 700 = 123 538$'
    [Vikarby_Logistik_AB.se]='^3\.20 Summa -1 800 000,00$;^Lämnade/erhållna koncernbidrag 1 800 000$'
    [Kortåsens_Reklam_AB.se]='Beskattningsår\* 2020 2021 2022 2023 2024 2025 2025$;Periodiseringsfond som måste återföras i år 60 000$;Högsta möjliga återföring av periodiseringsfond 420 000$;^8 232 x\( 184 / 365 \) 4 149$'
    [Förlängda_Fonder_AB.se]='Beskattningsår\* 2019 2020 2021 2022 2023 2024 2026$;Periodiseringsfond som måste återföras i år 50 000$;^6 630 x\( 546 / 365 \) 9 917$')
# What a note of the closed K3 report must print, the note's heading first (its text with runs of blanks as one): the tax note,
# whose reconciliation starts from the result before tax as the income statement prints it and ends at its tax, each column adding
# up, with a subsidiary's tax-free dividend on a row of its own, and the current tax taking the half krona that the income statement
# rounded away, where the deferred tax is booked in whole kronor; and a holding company's note on its other securities' result,
# headed as the K3 income statement names the row, over two lines, as the name is wider than the page; and a currency company's tax
# note, from its result before tax with its exchange differences.
declare -A notesK3=(
    [Brattåsens_Plastindustri_AB.se]='Skatt på årets resultat;Aktuell skatt -764 219 -541 824$;Uppskjuten skatt -8 240 -6 200$;Redovisad skatt -772 459 -548 024$;Resultat före skatt 4 158 771 3 022 356$;Skatt enligt gällande skattesats, 20,6 % -856 707 -622 605$;Ej avdragsgilla kostnader och övriga skatteeffekter -18 752 -7 819$;Ej skattepliktiga intäkter 103 000 82 400$'
    [Hammarö_Pumpimport_AB.se]='Skatt på årets resultat;Resultat före skatt 900 918 773 680$;Skatt enligt gällande skattesats, 20,6 % -185 589 -159 378$;Redovisad skatt -188 634 -161 380$'
    [Kärnborg_Invest_AB.se]='Resultat från övriga värdepapper och fordringar som är;^ *anläggningstillgångar$;Ränteintäkter från koncernföretag 90 000 90 000$')
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for sie in "$@"; do
    # A sole trader or a partnership may also close with an årsbokslut under BFNAR 2017:3; a sole trader's report is one whatever the
    # rule set.
    owners=$(sed -n 's/^#FTYP[[:blank:]]\{1,\}\([A-Z]*\).*/\1/p' "$sie" | head -n 1)
    rulesets=(k2 k3)
    [[ $owners == E || $owners == HB || $owners == KB ]] && rulesets+=(ab)
    for rules in "${rulesets[@]}"; do
        run="$out/$rules/$(basename "$sie" .se)"
        mkdir -p "$run"
        "$walkthrough" "$sie" "$run" "$rules" >"$run/walkthrough.log" 2>&1
        code=$?
        what="$(basename "$sie") ($rules)"
        if ((code != 0)); then
            fail "$what: the walkthrough ended with $code"
            continue
        fi
        for file in export.se balance-sheet.pdf income-statement.pdf annual-report.pdf check.pdf appendices.pdf everything.pdf annual-report-closed.pdf; do
            [[ -s $run/$file ]] || fail "$what: no $file"
        done
        # A company's first year has no year before it: the appendices' headers leave last year's caption empty.
        [[ $(pdftotext "$run/everything.pdf" -) != *"Saldo ###"* ]] || fail "$what: an appendix's header prints \"Saldo ###\""
        messages=$run/messages.txt
        # The company's name as the file spells it, in whatever code page the file is written: UTF-8, Windows-1252 where the file says
        # so, else code page 437.
        if iconv -f UTF-8 -t UTF-8 "$sie" >/dev/null 2>&1; then
            encoding=UTF-8
        elif grep -aq '^#FORMAT ANSI' "$sie"; then
            encoding=WINDOWS-1252
        else
            encoding=CP437
        fi
        name=$(iconv -f "$encoding" -t UTF-8 "$sie" |
            sed -n 's/^#FNAMN "\(.*\)".*/\1/p' | head -n 1)
        [[ $(pdftotext "$run/annual-report-closed.pdf" -) == *"$name"* ]] || fail "$what: the report does not name the company \"$name\""
        # An årsbokslut speaks of itself as one, under the bookkeeping law; an annual report under the annual accounts law.
        words=$(pdftotext "$run/annual-report-closed.pdf" - | tr -s ' \n' '  ')
        if [[ $rules == ab || $owners == E ]]; then
            [[ $words == *"Årsbokslutet är upprättat enligt bokföringslagen"* ]] || fail "$what: the årsbokslut does not say what it is"
            [[ $words != *årsredovisningslagen* && $words != *"Årsredovisningens innehåll"* ]] ||
                fail "$what: the årsbokslut takes an annual report's words"
            # The walk enters nobody to sign: the signatures keep one line to sign on by hand, under the place and date.
            signatures=$(pdftotext -layout "$run/annual-report-closed.pdf" - | sed -n '/^ *Underskrifter$/,$p')
            [[ $(grep -c 'Underskrift och namnförtydligande' <<<"$signatures") == 1 && $signatures == *"Ort och datum:"* ]] ||
                fail "$what: the årsbokslut's signatures lack the one line to sign on or the place and date"
        else
            [[ $words == *"Årsredovisningen är upprättad enligt årsredovisningslagen"* && $words != *Årsbokslutet* ]] ||
                fail "$what: the annual report does not say what it is"
        fi
        # An economic association (a housing cooperative too) and an aktiebolag share a company type, but each report speaks in its own
        # form's words.
        if [[ $owners == EK || $owners == BRF ]]; then
            for foreign in Aktiekapital årsstämma Årsstämman bolagsordningen aktieägar; do
                [[ $words != *"$foreign"* ]] || fail "$what: the association's report takes the aktiebolag's word $foreign"
            done
            # The appendices, their list and the control balance sheet too, in the whole printout; the form of the tax adjustments on
            # INK2, the return of both, is titled as the association's.
            everything=$(pdftotext "$run/everything.pdf" - | tr -s ' \n' '  ')
            for foreign in Aktiekapital aktiekapital Aktieägartillskott "Antal aktier" "justeringar aktiebolag"; do
                [[ $everything != *"$foreign"* ]] || fail "$what: the association's printouts take the aktiebolag's word $foreign"
            done
            # The closing stores the form's own title, as a saved closing holds it, and shows it in the association's words.
            if cut -f 1 "$run/forms.txt" | grep -qx 064; then
                [[ $everything == *"Övriga skattemässiga justeringar ekonomisk förening (dekl)"* ]] ||
                    fail "$what: the association's printouts do not title its tax adjustments as the association's"
                grep -qxP '064\tÖvriga skattemässiga justeringar aktiebolag \(dekl\)' "$run/forms.txt" ||
                    fail "$what: the closing stores another title of the tax adjustments than the form's"
            fi
        elif [[ $owners == I ]]; then
            # A non-profit association has neither shares nor a general meeting of shareholders, nor articles of association.
            for foreign in Aktiekapital årsstämma Årsstämman bolagsordningen aktieägar; do
                [[ $words != *"$foreign"* ]] || fail "$what: the non-profit association's report takes the aktiebolag's word $foreign"
            done
            # It sends its report to no registration office, so no certificate of adoption is proposed for a copy.
            [[ $words != *Fastställelseintyg* ]] || fail "$what: the non-profit association's report holds a certificate of adoption"
        elif [[ $owners == S ]]; then
            # A foundation has a board and neither members nor owners: no annual meeting, no general meeting, no shares.
            for foreign in Aktiekapital årsstämma Årsstämman årsmöte Årsmötet Föreningen föreningens aktieägar; do
                [[ $words != *"$foreign"* ]] || fail "$what: the foundation's report takes another form's word $foreign"
            done
            [[ $words != *Fastställelseintyg* ]] || fail "$what: the foundation's report holds a certificate of adoption"
        elif [[ $owners == AB ]]; then
            for foreign in Medlemsinsatser föreningsstämma Föreningsstämman stadgarna; do
                [[ $words != *"$foreign"* ]] || fail "$what: the aktiebolag's report takes the association's word $foreign"
            done
        fi
        grep -q '^\[Bilagor\] räknad kassa på [0-9]*: ' "$messages" || fail "$what: no cash was counted"
        grep -q '^\[Transaktioner\] [1-9][0-9]* bokade, ' "$messages" || fail "$what: no closing transactions were booked"
        if [[ -n ${expected[$(basename "$sie")]:-} ]]; then
            read -r result difference <<<"${expected[$(basename "$sie")]}"
            grep -q "^\[Transaktioner\] .*, årets resultat före bokningen av det $result, balansräkningens differens $difference\$" \
                "$messages" || fail "$what: not the year's result $result and a balance sheet difference of $difference"
            # Before the result is booked as after, the report's balance sheet balances and shows the result on a row of its own,
            # whatever the company's equity rows are: until the booking that row holds the result not yet booked. (Its amount may
            # also hold last year's, where the books left that standing.)
            if [[ $difference == 0.00 ]]; then
                for report in annual-report annual-report-closed; do
                    # This year's column is the first of the dated ones, of which a company's first year has one alone.
                    read -r assets others booked < <(pdftotext -layout "$run/$report.pdf" - | awk -F '  +' '
                        BEGIN { back = 1 }
                        /Belopp i kr/ { n = 0; for (i = 1; i <= NF; i++) if ($i ~ /^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/) n++
                                        if (n > 0) back = n - 1 }
                        / Årets resultat / { result = $(NF - back) }
                        /SUMMA TILLGÅNGAR/ { assets = $(NF - back); result = "none" }
                        /SUMMA EGET KAPITAL OCH SKULDER/ { others = $(NF - back); booked = result }
                        END { gsub(/[^0-9-]/, "", assets); gsub(/[^0-9-]/, "", others); gsub(/[^0-9a-z-]/, "", booked)
                              print assets, others, booked }')
                    [[ -n $assets && $assets == "$others" ]] || fail "$what: the balance sheet of $report.pdf does not balance: $assets, $others"
                    [[ $booked =~ ^-?[0-9]+$ ]] || fail "$what: the balance sheet of $report.pdf has no row with the year's result"
                    while read -r fault; do
                        fail "$what: $report.pdf does not add up: $fault"
                    done < <(pdftotext -layout "$run/$report.pdf" - | statement_sums)
                done
                # The statements as the statements' pages print them add up as the report does.
                for report in balance-sheet income-statement; do
                    while read -r fault; do
                        fail "$what: $report.pdf does not add up: $fault"
                    done < <(pdftotext -layout "$run/$report.pdf" - | statement_sums)
                done
            fi
        fi
        # Only the forms of the company's type: a partnership and a sole trader pay no income tax of their own and take up no
        # standard income on reserves, and each type has its own tax adjustments.
        case $(grep -a -m 1 '^#FTYP' "$sie" | tr -d '\r' | cut -d ' ' -f 2) in
        E) wrong="015 064 064HB 064Stift 074 110" ;;
        HB | KB) wrong="015 064 064Stift 074 110" ;;
        AB) wrong="064HB 064Stift" ;;
        *) wrong="" ;;
        esac
        for code in $wrong; do
            if cut -f 1 "$run/forms.txt" | grep -qx "$code"; then
                fail "$what: the walk made the form $code, which is not the company type's"
            fi
        done
        grep -q '^\[Kontroll\] ' "$messages" || fail "$what: the closing check did not run"
        IFS=';' read -ra wanted <<<"${says[$(basename "$sie")]:-}"
        for pattern in "${wanted[@]}"; do
            grep -Eq "$pattern" "$messages" || fail "$what: the program did not say $pattern"
        done
        IFS=';' read -ra wanted <<<"${silent[$(basename "$sie")]:-}"
        for pattern in "${wanted[@]}"; do
            ! grep -Eq "$pattern" "$messages" || fail "$what: the program said $pattern"
        done
        IFS=';' read -ra wanted <<<"${prints[$(basename "$sie")]:-}"
        printed=$(pdftotext -layout "$run/annual-report-closed.pdf" - | joined_labels | tr -s ' ' ' ')
        for pattern in "${wanted[@]}"; do
            grep -Eq "$pattern" <<<"$printed" || fail "$what: the closed report does not print $pattern"
        done
        IFS=';' read -ra wanted <<<"${notesK3[$(basename "$sie")]:-}"
        if [[ $rules == k3 && ${#wanted[@]} -gt 0 ]]; then
            note=$(pdftotext -layout "$run/annual-report-closed.pdf" - | tr -s ' ' ' ' |
                awk -v heading="${wanted[0]}" '/^ ?Not [0-9]+ / { inside = (substr($0, index($0, "Not ")) ~ "^Not [0-9]+ " heading "$") } inside')
            [[ -n $note ]] || fail "$what: the closed report has no note ${wanted[0]}"
            for pattern in "${wanted[@]:1}"; do
                grep -Eq "$pattern" <<<"$note" || fail "$what: the note ${wanted[0]} does not print $pattern"
            done
        fi
        IFS=';' read -ra wanted <<<"${printsAll[$(basename "$sie")]:-}"
        printed=$(pdftotext -layout "$run/everything.pdf" - | joined_labels | tr -s ' ' ' ')
        for pattern in "${wanted[@]}"; do
            grep -Eq "$pattern" <<<"$printed" || fail "$what: the whole printout does not print $pattern"
        done
        grep -q '^\[Återställt\] [0-9]* filer lika$' "$messages" || fail "$what: the restored closing differs from the one backed up"
        grep -Eq '^\[Nästa år\] ingående balans för [0-9]+ konton, summa -?[0-9.]+; ([0-9]+) bilagor av \1$' "$messages" ||
            fail "$what: next year's closing lacks this year's balances or appendices"
        if grep '^\[Avbrutet\]' "$messages"; then
            fail "$what: the walk gave up"
        fi
    done
done
((failures == 0)) || { echo "See $out" >&2; exit 1; }
echo "The walkthrough came through $# files with K2 and K3, and those of owners also as an årsbokslut."
