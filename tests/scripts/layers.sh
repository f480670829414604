#!/usr/bin/env bash
# Checks the layers of the core: a unit of a layer includes only its own layer and those below
# it. Usage: layers.sh CORE_FOLDER (src/core). With --self-test it first checks that an upward
# include planted in a small tree is found.
set -euo pipefail

# Each layer with what it may include (itself included). The README's Layout says the same.
declare -A allowed=(
    [common]="common"
    [model]="common model"
    [resources]="common model resources"
    [project]="common model resources project"
    [compiler]="common model resources project compiler"
    [device]="common model device"
    [operations]="common model resources project compiler operations"
    [simulator]="common model resources project compiler device simulator"
)

check() {
    local core=$1 status=0 file layer included
    while IFS= read -r file; do
        layer=${file#"$core"/}
        layer=${layer%%/*}
        if [ -z "${allowed[$layer]+set}" ]; then
            echo "$file: the folder $layer is no layer of the core" >&2
            status=1
            continue
        fi
        while IFS= read -r included; do
            if [ -n "${allowed[$included]+set}" ] && [[ " ${allowed[$layer]} " != *" $included "* ]]; then
                echo "$file: $layer includes $included, which lies above it" >&2
                status=1
            fi
        done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z]+)\/.*/\1/p' "$file")
    done < <(find "$core" -mindepth 2 \( -name '*.h' -o -name '*.cpp' \) | sort)
    return $status
}

if [ "${1:-}" = --self-test ]; then
    shift
    planted=$(mktemp -d)
    trap 'rm -rf "$planted"' EXIT
    mkdir -p "$planted/common" "$planted/model"
    echo '#include "model/entity.h"' >"$planted/common/bytes.h"
    echo '#include "common/bytes.h"' >"$planted/model/entity.h"
    if check "$planted" 2>/dev/null; then
        echo "the check missed an upward include" >&2
        exit 1
    fi
fi
check "$1"
