#!/bin/sh
# Two computers, as two network namespaces this test makes itself, play
# Bluetooth games over the desktop radio with nothing set on either side:
# each copy has its own home, config and state folders and finds the other
# on its own. Scenarios: a clean link (a capture of it must show no game
# text), 200 +- 50 ms of delay (a vde switch with a wire filter), 5 % loss
# both ways (nftables, several seeds), a 10 s outage in mid-game (the game
# completes, no disconnect), the game's connection reset in mid-game (the
# guest connects again and the game completes, no disconnect), the guest's
# computer moved to another address in mid-game (the same), and a
# permanent cut (both sides say the link was lost within the supervision
# timeout plus 2 s, status 1).
#
# Needs root and the tools of scripts/install-deps; where namespaces cannot
# be made the test exits 77, which ctest reports as skipped. Everything it
# makes carries its own name prefix and is removed at the end; it ends only
# the processes it started, by their PID.
#
# usage: two-computers.sh ZANBECK [SCENARIO...]   (clean delay loss outage reset address cut)
set -u
zanbeck=$1
shift
scenarios=${*:-clean delay loss outage reset address cut}

skip() { echo "two computers: skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "not root"
for tool in ip nft tcpdump vde_switch wirefilter; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing (scripts/install-deps)"
done

p="zbt$$"                 # every name this test makes begins with it
work=$(mktemp -d "${TMPDIR:-/tmp}/zanbeck-two-computers-XXXXXX")
pids=""                   # every process this test started
failed=0

cleanup() {
    for pid in $pids; do kill -9 "$pid" 2>/dev/null; done
    for pid in $pids; do wait "$pid" 2>/dev/null; done
    for ns in "${p}h" "${p}g" "${p}m"; do ip netns del "$ns" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

ip netns add "${p}h" 2>/dev/null || skip "network namespaces cannot be made here"
ip netns add "${p}g" && ip netns add "${p}m" || { echo "two computers: namespaces failed"; exit 1; }
H="ip netns exec ${p}h"
G="ip netns exec ${p}g"
M="ip netns exec ${p}m"
for ns in h g m; do ip -n "${p}$ns" link set lo up; done

# The two computers' cables: host to the middle and guest to the middle.
ip link add "${p}h0" netns "${p}h" type veth peer name "${p}h1" netns "${p}m"
ip link add "${p}g0" netns "${p}g" type veth peer name "${p}g1" netns "${p}m"
ip -n "${p}h" addr add 10.23.0.1/24 broadcast 10.23.0.255 dev "${p}h0"
ip -n "${p}g" addr add 10.23.0.2/24 broadcast 10.23.0.255 dev "${p}g0"
ip -n "${p}h" link set "${p}h0" up
ip -n "${p}g" link set "${p}g0" up
# In the middle, a plain bridge joins them, or, for delay, two bridges
# joined by tap devices through a vde switch and a wire filter.
wire_plain() {
    $M ip link del "${p}b" 2>/dev/null
    $M ip link del "${p}c" 2>/dev/null
    $M ip link add "${p}b" type bridge
    $M ip link set "${p}h1" master "${p}b"
    $M ip link set "${p}g1" master "${p}b"
    for l in "${p}b" "${p}h1" "${p}g1"; do $M ip link set "$l" up; done
}
wire_delayed() {  # $1: the wire filter's delay, "MS+JITTER"
    $M ip link del "${p}b" 2>/dev/null
    $M ip link add "${p}b" type bridge
    $M ip link add "${p}c" type bridge
    $M ip tuntap add "${p}ta" mode tap
    $M ip tuntap add "${p}tb" mode tap
    $M ip link set "${p}h1" master "${p}b"
    $M ip link set "${p}ta" master "${p}b"
    $M ip link set "${p}g1" master "${p}c"
    $M ip link set "${p}tb" master "${p}c"
    for l in "${p}b" "${p}c" "${p}h1" "${p}g1" "${p}ta" "${p}tb"; do $M ip link set "$l" up; done
    $M vde_switch --daemon --hub --tap "${p}ta" --sock "$work/switch" --pidfile "$work/switch.pid" \
        </dev/null >"$work/switch.log" 2>&1
    sleep 1
    [ -s "$work/switch.pid" ] && pids="$pids $(cat "$work/switch.pid")"
    # The wire filter reads its console: a pipe this script holds open.
    mkfifo "$work/console"
    exec 9<>"$work/console"
    $M wirefilter -v "$work/switch:tap://${p}tb" -d "$1" <"$work/console" >"$work/wirefilter.log" 2>&1 &
    pids="$pids $!"
    sleep 1
}

# Drops packets in the host's namespace, both ways: a share of them
# ("numgen random mod 100 < 5"), or all ("").
impair() {
    $H nft delete table inet "${p}" 2>/dev/null
    [ "$1" = none ] && return 0
    $H nft add table inet "${p}"
    for hook in input output; do
        $H nft add chain inet "${p}" "$hook" "{ type filter hook $hook priority 0; }"
        $H nft add rule inet "${p}" "$hook" oifname != lo iifname != lo $1 drop
    done
}

# Resets the host's established TCP connections from the guest's side for
# a moment: every segment the guest sends on one is answered with a reset
# (the host itself hears nothing of it), while new connections pass.
reset_established() {
    $H nft add table inet "${p}r"
    $H nft add chain inet "${p}r" input "{ type filter hook input priority 0; }"
    $H nft add rule inet "${p}r" input iifname != lo meta l4proto tcp ct state established \
        counter reject with tcp reset
    sleep 1
    resets=$($H nft list table inet "${p}r" | sed -n 's/.*counter packets \([0-9]*\).*/\1/p')
    $H nft delete table inet "${p}r"
}

# One run of both copies: $1 the scenario's name, $2 the seconds they may
# take, then options for both. Waits for both; their output in $work/$1.*.
run_pair() {
    name=$1 limit=$2
    shift 2
    for side in host guest; do
        home="$work/$name.$side.home"
        mkdir -p "$home"
        ns=$H
        [ "$side" = guest ] && ns=$G
        $ns env -i PATH="$PATH" HOME="$home" timeout -s KILL "$limit" \
            "$zanbeck" --headless --autoplay --bluetooth "$side" "$@" \
            >"$work/$name.$side.out" 2>"$work/$name.$side.err" &
        eval "${side}_pid=$!"
        pids="$pids $!"
    done
}
wait_pair() {
    wait "$host_pid"; host_status=$?
    wait "$guest_pid"; guest_status=$?
}

# Both said the same game from their own side and ended well.
agree() {
    h=$(tail -n 1 "$work/$1.host.out") g=$(tail -n 1 "$work/$1.guest.out")
    hp=$(echo "$h" | sed -n 's/.*chips: player \([0-9]*\), opponent \([0-9]*\)$/\1 \2/p')
    gp=$(echo "$g" | sed -n 's/.*chips: player \([0-9]*\), opponent \([0-9]*\)$/\2 \1/p')
    if [ "$host_status" -ne 0 ] || [ "$guest_status" -ne 0 ] || [ -z "$hp" ] || [ "$hp" != "$gp" ]; then
        echo "two computers: $1 FAILED: host [$host_status] '$h', guest [$guest_status] '$g'"
        sed 's/^/  host: /' "$work/$1.host.err"
        sed 's/^/  guest: /' "$work/$1.guest.err"
        failed=1
        return 1
    fi
    echo "two computers: $1 passed: host '$h', guest '$g'"
}

# Neither side told of a lost link: the drop was bridged below the game.
kept_link() {
    for side in host guest; do
        if grep -q "link to the other device was lost" "$work/$1.$side.err"; then
            echo "two computers: $1 FAILED: the $side lost the link"; failed=1
        fi
    done
}

for scenario in $scenarios; do
    case $scenario in
    clean)
        wire_plain
        $H tcpdump -i "${p}h0" -w "$work/clean.pcap" -U >/dev/null 2>&1 &
        dump=$!
        pids="$pids $dump"
        sleep 1
        run_pair clean 90 --seed 5
        wait_pair
        kill "$dump"; wait "$dump" 2>/dev/null
        agree clean
        # The wire carries the game: keys, signatures and sealed bytes, and
        # never a game text.
        if [ ! -s "$work/clean.pcap" ] || [ "$(stat -c %s "$work/clean.pcap")" -lt 4000 ]; then
            echo "two computers: clean FAILED: the capture holds no game"; failed=1
        elif grep -a -q -e server_code -e '"command"' -e result_code "$work/clean.pcap"; then
            echo "two computers: clean FAILED: a game text can be read on the wire"; failed=1
        else
            echo "two computers: clean: the capture ($(stat -c %s "$work/clean.pcap") bytes) shows no game text"
        fi
        ;;
    delay)
        wire_delayed 200+50
        run_pair delay 240 --seed 6
        wait_pair
        agree delay
        wire_plain
        ;;
    loss)
        wire_plain
        for seed in 11 12 13; do
            impair "numgen random mod 100 < 5"
            run_pair "loss$seed" 180 --seed "$seed"
            wait_pair
            impair none
            agree "loss$seed"
        done
        ;;
    outage)
        wire_plain
        run_pair outage 120 --seed 7 --games 3
        sleep 4
        impair ""
        sleep 10
        impair none
        wait_pair
        agree outage
        kept_link outage
        ;;
    reset)
        wire_plain
        run_pair reset 120 --seed 9 --games 3
        sleep 4
        reset_established
        wait_pair
        agree reset
        # The game's connection was reset, or the scenario proved nothing.
        if [ "${resets:-0}" -eq 0 ]; then
            echo "two computers: reset FAILED: no segment was answered with a reset"; failed=1
        else
            echo "two computers: reset: $resets segments answered with a reset"
        fi
        kept_link reset
        ;;
    address)
        wire_plain
        run_pair address 120 --seed 10 --games 3
        sleep 4
        $G ip addr del 10.23.0.2/24 dev "${p}g0"
        $G ip addr add 10.23.0.3/24 broadcast 10.23.0.255 dev "${p}g0"
        wait_pair
        $G ip addr del 10.23.0.3/24 dev "${p}g0"
        $G ip addr add 10.23.0.2/24 broadcast 10.23.0.255 dev "${p}g0"
        agree address
        kept_link address
        ;;
    cut)
        wire_plain
        run_pair cut 60 --seed 8 --games 5
        sleep 4
        impair ""
        cut_at=$(date +%s)
        wait_pair
        took=$(( $(date +%s) - cut_at ))
        impair none
        for side in host guest; do
            eval status=\$${side}_status
            if [ "$status" -ne 1 ] || ! grep -q "link to the other device was lost" "$work/cut.$side.err"; then
                echo "two computers: cut FAILED: the $side [$status] did not say the link was lost"
                sed "s/^/  $side: /" "$work/cut.$side.err"
                failed=1
            fi
        done
        # Within the supervision timeout (15 s) plus 2 s, and a second for
        # the clock's grain.
        if [ "$took" -gt 18 ]; then
            echo "two computers: cut FAILED: the end took $took s"; failed=1
        else
            echo "two computers: cut passed: both sides said the link was lost within $took s"
        fi
        ;;
    *)
        echo "two computers: no scenario $scenario"; failed=1
        ;;
    esac
done
exit $failed
