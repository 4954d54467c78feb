# Robustness: soak, damaged files, writes-nothing.
