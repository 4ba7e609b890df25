# Sourced by the checks beside it.
# joined_labels reads a report's text as `pdftotext -layout` gives it and puts a table's label that the report broke between its
# words back on one line with the row's amounts: "Belopp vid årets" above "utgång   500 000 ..." reads "Belopp vid årets utgång
# 500 000 ...". A line is joined to the lines below it where it holds no figure, they stand at its indent and begin with a small
# letter, and the last of them holds a figure.
joined_labels() {
    awk '
        function indent(line) { match(line, /^ */); return RLENGTH }
        function trimmed(line) { sub(/^ +/, "", line); sub(/ +$/, "", line); return line }
        function flush() { for (i = 1; i <= held; ++i) print lines[i]; held = 0 }
        {
            if (held > 0 && indent($0) == indent(lines[1]) && trimmed($0) ~ /^([a-z]|å|ä|ö)/) {
                if ($0 ~ /[0-9]/) {
                    label = trimmed(lines[1])
                    for (i = 2; i <= held; ++i) label = label " " trimmed(lines[i])
                    rest = $0; sub(/^ +/, "", rest)
                    print substr($0, 1, indent($0)) label " " rest
                    held = 0
                    next
                }
                lines[++held] = $0
                next
            }
            flush()
            if (trimmed($0) != "" && $0 !~ /[0-9]/) { lines[++held] = $0; next }
            print
        }
        END { flush() }'
}

# statement_sums reads an annual report's text as `pdftotext -layout` gives it and prints a line for each total of the income
# statement and the balance sheet that its rows do not give, in each dated column: a sum is the rows above it since the last sum that
# it takes in, each side of the balance sheet is its printed rows, and the income statement's result is all of its rows. A row that
# the printout lost, or printed in the wrong column, shows here though both sides of the balance sheet may still agree. An amount
# belongs to the column whose date it ends under; the text is read a byte a character, so that a label's "ö" moves no amount.
statement_sums() {
    sed 's/\xc2\xa0/ /g' | LC_ALL=C awk '
        function trimmed(text) { sub(/^ +/, "", text); sub(/ +$/, "", text); return text }
        function total(label) { return label ~ /^(Summa|SUMMA|R\303\266relseresultat|Resultat efter finansiella poster|Resultat f\303\266re skatt|Eget kapital vid r\303\244kenskaps\303\245rets slut)/ }
        function reset(   c) { for (c = 1; c <= columns; ++c) held[c] = 0; }
        # Whether a line goes on with the label above it: it begins with a small letter or a bracket, or both are in capitals.
        function continues(above, below) {
            return below ~ /^([a-z(]|\303[\245\244\266])/ || (above !~ /[a-z]|\303[\245\244\266]/ && below !~ /[a-z]|\303[\245\244\266]/)
        }
        function check(label, c, amount,   k, sum) {
            if (label ~ /^SUMMA/ || (statement == "Resultatr\303\244kning" && label == "\303\205rets resultat")) {
                for (k = 1; k <= held[c]; ++k) sum += block[c, k]
                if (sum != amount) printf "%s: \"%s\" is %d in column %d, its rows give %d\n", statement, label, amount, c, sum
                if (label ~ /^SUMMA/) held[c] = 0
                return
            }
            if (total(label)) {
                for (k = held[c]; k >= 1; --k) { sum += block[c, k]; if (sum == amount) break }
                if (k < 1 && (amount != 0 || held[c] > 0)) {
                    printf "%s: \"%s\" is %d in column %d, no rows above it give that\n", statement, label, amount, c
                    k = held[c] + 1
                }
                held[c] = k; block[c, k] = amount
                return
            }
            block[c, ++held[c]] = amount
        }
        /\f/ { statement = ""; columns = 0; wrapped = "" }
        { line = $0; sub(/^\f/, "", line); gsub(/[\300-\337][\200-\277]/, "x", line); gsub(/[\340-\357][\200-\277][\200-\277]/, "x", line)
          text = trimmed($0); sub(/^\f/, "", text) }
        (text == "Resultatr\303\244kning" || text == "Balansr\303\244kning") && statement == "" { wanted = text; next }
        wanted != "" && text ~ /^Belopp i kr/ { statement = wanted; wanted = ""; columns = 0 }
        { wanted = "" }
        statement == "" { next }
        # The heading of the dated columns: the end of each date, on the line of the last dates.
        line ~ /[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]/ && line !~ /[0-9] [0-9][0-9][0-9]/ {
            if (!columns || line !~ /-$/) {
                columns = 0; rest = line; at = 0
                while (match(rest, /[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]/)) { ends[++columns] = at + RSTART + RLENGTH - 1; at += RSTART + RLENGTH - 1; rest = substr(rest, RSTART + RLENGTH) }
                if (statement != last) reset()
                last = statement
            }
            next
        }
        !columns { next }
        {
            rest = line; at = 0; first = length(line) + 1; n = 0
            while (match(rest, /-?[0-9]+( [0-9][0-9][0-9])*/)) {
                end = at + RSTART + RLENGTH - 1; amount = substr(rest, RSTART, RLENGTH)
                before = substr(line, at + RSTART - 1, 1); after = substr(line, end + 1, 1)
                for (c = 1; c <= columns; ++c)
                    if ((end - ends[c]) ^ 2 <= 16 && before !~ /[0-9-]/ && after !~ /[0-9-]/) {
                        gsub(/ /, "", amount); found[c] = amount + 0; has[c] = 1; n++
                        if (at + RSTART < first) first = at + RSTART
                    }
                at = end; rest = substr(rest, RSTART + RLENGTH)
            }
            label = trimmed(substr($0, 1, first - 1 + length($0) - length(line)))
            if (first > length(line)) label = trimmed($0)
            sub(/( +([0-9][0-9]?|-))+$/, "", label)
            # A label too long for its column goes on below at its indent, and the amounts stand on its last line.
            match(line, /^ */); indent = RLENGTH
            amounts = n > 0 || $0 ~ / -$/
            if (wrapped != "" && indent == wrappedIndent && continues(wrapped, label)) label = wrapped " " label
            else if (label == "") wrapped = ""
            if (amounts) {
                for (c = 1; c <= columns; ++c) check(label, c, has[c] ? found[c] : 0)
                wrapped = ""
            } else if (label != "") { wrapped = label; wrappedIndent = indent }
            for (c = 1; c <= columns; ++c) has[c] = 0
        }'
}
