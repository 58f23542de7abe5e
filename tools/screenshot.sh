#!/bin/bash
# Screenshots of the table in play under a virtual display, at the normal window size
# (1024 x 738) and at the big one (1440 x 838), of a web dialog over the table, of a hand at
# the local table, and of the staged sample add-in (its button at the top, the time on it
# kept by its cron job): build/screenshots/table_normal.png, table_big.png, table_web.png,
# table_local.png and script_addin.png; then the hand with each on-table screen open
# (screen_phrases.png, screen_signal.png, ..., screen_certificate.png), with the animations
# running (screen_animations.png), with a long chat and a player's menu open beside it
# (screen_usermenu.png), with the chat screenshot's save dialog (screen_chatshot.png), with the
# prop bar's tool tip (screen_props.png), the buy-prop dialog (screen_buyprop.png), a gift
# between two seats (screen_gift.png), with six watchers filling the player list (screen_players.png), and with the leave-request dialog and another player's
# request counting down (screen_leaverequest.png, screen_leaveanswer.png); the phases of a hand (phase_bidding.png, phase_trump.png,
# phase_bury.png, phase_buryend.png, phase_end.png); the history screen (history.png), a replay in replay mode
# (replay.png), the viewer as it starts (replay_viewer.png) and a replay in play
# (replay_in_play_middle.png, replay_in_play_ended.png); and of the skinned windows: skin_frame.png (a shaped dialog with
# its title buttons, the close button lit), skin_game_box.png (a question box in the game's
# look counting down), skin_common_box.png (a box in the common skin) and skin_buttons.png (a
# dialog with group boxes and every kind of skinned button); frame_game.png (the
# game window's shaped frame on a larger screen, its close button under the pointer) and
# skin_contact_sheet.png (every picture of the skinned windows with its name). Run from the
# repository after a build; MARDLE_BUILD_DIR names the build. `--skin` takes only the skinned
# windows, `--hand` only the phases, the history and the replay, `--props` only the three prop
# shots, `--match` only a running team match in a match room (match.png: the match side
# panel, the remaining-tables dialog and the next match's sign-up button over the table;
# match_team_list.png: the filled team list at a size that shows its rows;
# match_panel_hands.png, _rounds, _finished and _staged: the match information band in each
# state; match_message_slide.png and match_message.png: the start of the match sliding in and
# slid in; screen_certificate.png: the award certificate counting down). `--sizes` takes the
# table as a player maximises it on a 1366 x 768 screen (a double-click on the title band) in
# bidding, in a trick and at the settlement (max1366_bidding.png, max1366_trick.png,
# max1366_end.png), and the replay viewer at the
# last hand's settlement (replay_settlement.png); and in bidding, in a trick and at the
# settlement maximised on a 1280 x 720 laptop less its task bar (max1280x680_*.png) and at the
# least window on a screen of its size (least1024x680_*.png, the replay viewer too), and on a
# 1024 x 600 netbook (netbook1024x600_trick.png).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MARDLE_BUILD_DIR:-$root/build}"
demo="$build/tools/tabledemo/mardle_tabledemo"
skindemo="$build/tools/skindemo/mardle_skindemo"
program="$build/stage/Mardle/Mardle"
out="$build/screenshots"
for needed in Xvfb import xdotool; do
    command -v "$needed" >/dev/null || { echo "screenshot.sh: $needed is missing (xvfb, imagemagick, xdotool)" >&2; exit 1; }
done
[ -x "$demo" ] && [ -x "$program" ] && [ -x "$skindemo" ] || { echo "screenshot.sh: build first ($demo, $program)" >&2; exit 1; }
mkdir -p "$out"
# The shots run on a copy of the staged tree: the client writes its options, replays and
# score history into its game folder, and the tests copy the build's tree as it stands.
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
cp -a "$build/stage/." "$stage/"
program="$stage/Mardle/Mardle"

# One shot: a virtual screen of exactly the window's size, the client in its top-left corner,
# grabbed after `wait` seconds, or with `wait` "ready" once the demo says the table shows its
# scene (the file it creates, at most `ready_limit` seconds). The command after the wait is
# what runs the client. With MAXIMISE=1 a double-click on the window's title band maximises it
# first; with HOVER="x y" the pointer rests there before the grab.
ready_limit=180
shoot() {
    local name="$1" width="$2" height="$3" wait="$4"; shift 4
    local display=":$((90 + RANDOM % 100))"
    local ready="$out/.ready-$name"
    rm -f "$ready"
    Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    sleep 2
    DISPLAY="$display" MARDLE_DEMO_READY="$ready" MARDLE_MESSAGEBOX_ANSWER=default QT_QPA_PLATFORM=xcb setsid "$@" &
    # The client runs in a session of its own and is killed outright once grabbed: a client
    # asked to end may wait on the display that goes away with it.
    local client=$!
    if [ "$wait" = ready ]; then
        local waited=0
        until [ -e "$ready" ] || [ "$waited" -ge $((ready_limit * 10)) ]; do
            sleep 0.1
            waited=$((waited + 1))
        done
        [ -e "$ready" ] || echo "screenshot.sh: $name was not ready after ${ready_limit}s" >&2
        rm -f "$ready"
    else
        sleep "$wait"
    fi
    if [ -n "${MAXIMISE:-}" ]; then
        local X Y WIDTH HEIGHT SCREEN WINDOW
        eval "$(DISPLAY="$display" xdotool search --onlyvisible --name . getwindowgeometry --shell | head -6)"
        DISPLAY="$display" xdotool mousemove $((X + WIDTH / 2)) $((Y + 10)) click --repeat 2 --delay 80 1
        DISPLAY="$display" xdotool mousemove 0 0
        sleep 2
    fi
    if [ -n "${HOVER:-}" ]; then
        # shellcheck disable=SC2086
        DISPLAY="$display" xdotool mousemove $HOVER
        sleep 1
    fi
    DISPLAY="$display" import -window root "$out/$name.png"
    kill -KILL -- "-$client" 2>/dev/null || true
    wait "$client" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    echo "$out/$name.png"
}

# The prop bar's second prop under the pointer, so that its tool tip shows.
props_hover="850 331"
if [ "${1:-}" = --props ]; then
    MARDLE_KERNEL_EVENTS=feed HOVER="$props_hover" shoot screen_props 1024 738 ready "$demo" "$program" --show props
    for screen in buyprop gift; do
        MARDLE_KERNEL_EVENTS=feed shoot "screen_$screen" 1024 738 ready "$demo" "$program" --show "$screen"
    done
    exit 0
fi

# The match information band: a team match's three states, a staged match's figures, the
# start of a match sliding in (match_message_slide.png is the table the demo saved half way)
# and slid in; the award certificate counting down.
match_screens() {
    for panel in hands rounds finished staged; do
        MARDLE_KERNEL_EVENTS=feed shoot "match_panel_$panel" 1024 738 ready "$demo" "$program" --match --match-panel "$panel"
    done
    MARDLE_KERNEL_EVENTS=feed shoot match_message 1024 738 ready "$demo" "$program" --match --match-panel message \
        --slide-picture "$out/match_message_slide.png"
    echo "$out/match_message_slide.png"
}

if [ "${1:-}" = --sizes ]; then
    # Three hands on auto-play leave the last one's replay in the game folder.
    MARDLE_AUTOPLAY=1 MARDLE_TABLE_SEED=7 MARDLE_TABLE_THINK_MS=150 shoot history 1024 738 ready "$demo" "$program" --history
    for phase in bidding trick end; do
        MAXIMISE=1 MARDLE_KERNEL_EVENTS=feed shoot "max1366_$phase" 1366 768 ready "$demo" "$program" --phase "$phase"
        # A 1280 x 720 laptop less its task bar, maximised; and the least window on its own screen.
        MAXIMISE=1 MARDLE_KERNEL_EVENTS=feed shoot "max1280x680_$phase" 1280 680 ready "$demo" "$program" --phase "$phase"
        MARDLE_KERNEL_EVENTS=feed shoot "least1024x680_$phase" 1024 680 ready "$demo" "$program" --phase "$phase"
    done
    # A netbook's screen lower than the least window: the window opens at its top-left corner.
    MARDLE_KERNEL_EVENTS=feed shoot netbook1024x600_trick 1024 600 ready "$demo" "$program" --phase trick
    MARDLE_KERNEL_EVENTS=feed shoot replay_settlement 1024 738 ready "$demo" "$program" --replay-end -review
    MARDLE_KERNEL_EVENTS=feed shoot least1024x680_replay 1024 680 ready "$demo" "$program" --replay -review
    exit 0
fi

if [ "${1:-}" = --match ]; then
    MARDLE_KERNEL_EVENTS=feed shoot match 1024 738 ready "$demo" "$program" --match --team-list "$out/match_team_list.png"
    echo "$out/match_team_list.png"
    match_screens
    MARDLE_KERNEL_EVENTS=feed shoot screen_certificate 1024 738 ready "$demo" "$program" --show certificate
    exit 0
fi

if [ "${1:-}" != --hand ]; then
shoot skin_frame 520 340 3 "$skindemo" "$stage" frame
shoot skin_game_box 560 260 3 "$skindemo" "$stage" game-box
shoot skin_common_box 560 260 3 "$skindemo" "$stage" common-box
shoot skin_buttons 520 380 3 "$skindemo" "$stage" buttons
QT_QPA_PLATFORM=offscreen "$build/tools/gamefolder/mardle_gamefolder" --skin-contact-sheet "$out/skin_contact_sheet.png" >/dev/null
echo "$out/skin_contact_sheet.png"
[ "${1:-}" = "--skin" ] && exit 0

# The demo feeds its trick through the kernel's test interface alone, without the local table.
MARDLE_KERNEL_EVENTS=feed shoot table_normal 1024 738 ready "$demo" "$program"
MARDLE_KERNEL_EVENTS=feed shoot table_big 1440 838 ready "$demo" "$program" --big
# The game window centred on a screen 40 pixels larger each way, the pointer on its close button.
MARDLE_KERNEL_EVENTS=feed HOVER="1018 36" shoot frame_game 1064 778 ready "$demo" "$program"
# A web dialog over the table: a page of the platform folder that sizes its dialog.
page="$stage/html/demo/notice.html"
mkdir -p "$(dirname "$page")"
cat >"$page" <<'PAGE'
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>活动公告</title>
<meta name="window-custom" content="width=420&height=260&vScroll=0"></head>
<body style="margin:0;font-family:'WenQuanYi Micro Hei',sans-serif;background:#fdf6e3;color:#5b3a1a">
<div style="background:#c0392b;color:#fff;padding:10px 14px;font-size:18px">周末双倍积分活动</div>
<div style="padding:12px 14px;font-size:14px;line-height:1.6">
<p>本周六、周日全天，所有房间对局积分翻倍。</p>
<p>比赛报名将于周五晚八点截止，请提前报名。</p>
<p style="text-align:right"><a href="#" onclick="external.closeWindow()">关闭</a></p></div>
</body></html>
PAGE
MARDLE_KERNEL_EVENTS=feed shoot table_web 1024 738 20 "$demo" "$program" --web "file://$page"
# A hand at the local table, played on auto-play with a fixed shuffle.
MARDLE_AUTOPLAY=1 MARDLE_TABLE_SEED=7 MARDLE_TABLE_THINK_MS=700 shoot table_local 1024 738 14 "$program"
# The sample script add-in's button shows the time, set every second by its cron job.
MARDLE_AUTOPLAY=1 MARDLE_TABLE_SEED=7 shoot script_addin 1024 738 10 "$program"
# The on-table screens over the demo's hand, and the animations caught in flight.
for screen in phrases signal options qrcode prompt animations usermenu chatshot buyprop gift players leaverequest leaveanswer; do
    MARDLE_KERNEL_EVENTS=feed shoot "screen_$screen" 1024 738 ready "$demo" "$program" --show "$screen"
done
MARDLE_KERNEL_EVENTS=feed HOVER="$props_hover" shoot screen_props 1024 738 ready "$demo" "$program" --show props
# A match's award certificate over the hand, counting down.
MARDLE_KERNEL_EVENTS=feed shoot screen_certificate 1024 738 ready "$demo" "$program" --show certificate
# A running team match in a match room.
MARDLE_KERNEL_EVENTS=feed shoot match 1024 738 ready "$demo" "$program" --match --team-list "$out/match_team_list.png"
match_screens
fi
# The phases of a hand, the local player to move: bidding, naming trump, burying, the bury's
# end, the settlement's dialog (the trick in play is table_normal).
for phase in bidding trump bury buryend end; do
    MARDLE_KERNEL_EVENTS=feed shoot "phase_$phase" 1024 738 ready "$demo" "$program" --phase "$phase"
done
# The history screen once the local table has played three hands on auto-play (its last hand
# is the game folder's default replay), then that replay in replay mode, stepped into its middle.
MARDLE_AUTOPLAY=1 MARDLE_TABLE_SEED=7 MARDLE_TABLE_THINK_MS=150 shoot history 1024 738 ready "$demo" "$program" --history
MARDLE_KERNEL_EVENTS=feed shoot replay 1024 738 ready "$demo" "$program" --replay -review
# The same replay opened in play between hands (key 8): in its middle on the replay layout,
# and the table between hands given back once it has been stepped past its end.
for how in middle ended; do
    MARDLE_KERNEL_EVENTS=feed shoot "replay_in_play_$how" 1024 738 ready "$demo" "$program" --replay-in-play "$how"
done
# The replay viewer as it starts, with nothing loaded: no table hosted, no live control.
shoot replay_viewer 1024 738 8 "$program" -review
