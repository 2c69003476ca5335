#!/usr/bin/env bash
# Fails when a Windows program imports a DLL that Windows does not ship: the
# C++ runtime, libgcc and winpthread must be linked in, so the program runs
# alone. Usage: WindowsImports.sh OBJDUMP PROGRAM...
set -euo pipefail
objdump="$1"
shift
shipped=" kernel32.dll advapi32.dll ws2_32.dll setupapi.dll shell32.dll winhttp.dll msvcrt.dll user32.dll gdi32.dll comctl32.dll "
status=0
for program in "$@"; do
    while read -r dll; do
        if [[ "$shipped" != *" ${dll,,} "* ]]; then
            echo "$program imports $dll, which Windows does not ship"
            status=1
        fi
    done < <("$objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p')
done
exit $status
