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
