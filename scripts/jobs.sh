# Sourced by the scripts: sets jobs to VELUMI_JOBS, else to the cores this
# process may use (nproc honours taskset).
jobs=${VELUMI_JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "VELUMI_JOBS must be a whole number above 0, not \"$jobs\"; using $(nproc)" >&2
  jobs=$(nproc)
fi
