# Timing helpers for the benchmark scripts (sourced, not run). Each timed run appends its wall-clock
# seconds and its CPU seconds (user + system of the command and its children) to a file named after
# it; the scripts interleave the commands they compare and report medians, so that a machine whose
# speed drifts during the benchmark moves both sides alike.
# The caller sets timing_dir to a scratch folder.
export LC_ALL=C

# run_timed NAME COMMAND...: runs COMMAND once with its output thrown away (or written to the file
# that run_output names); its exit status does not count.
run_timed() {
  local name=$1 start end
  shift
  times > "$timing_dir/.times-before"
  start=$EPOCHREALTIME
  "$@" > "${run_output:-/dev/null}" 2>/dev/null || true
  end=$EPOCHREALTIME
  times > "$timing_dir/.times-after"
  # The second line of `times` holds the children's user and system time, as 0m1.234s.
  awk -v start="$start" -v end="$end" '
    function seconds(t, parts) { split(t, parts, "m"); sub("s", "", parts[2]); return parts[1] * 60 + parts[2] }
    FNR == 2 { cpu[FILENAME] = seconds($1) + seconds($2) }
    END { printf "%.4f %.4f\n", end - start, cpu[ARGV[2]] - cpu[ARGV[1]] }' \
    "$timing_dir/.times-before" "$timing_dir/.times-after" >> "$timing_dir/$name"
}

# median NAME FIELD: the median of the runs of NAME, FIELD 1 wall or 2 CPU seconds.
median() {
  sort -g -k"$2,$2" "$timing_dir/$1" | awk -v f="$2" '{ v[NR] = $f } END { printf "%.4f", v[int((NR + 1) / 2)] }'
}

# ratio A B: A / B to two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

# The load of the machine, for the record: figures taken on a busy machine say so.
load_average() { cut -d' ' -f1-3 /proc/loadavg; }
