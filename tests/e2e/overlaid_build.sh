# velkant_ovl: starts only beside a VELKANT.OVR of its own build, tells
# every other outcome on the console before graphics start, holds none of
# the overlaid units itself, and runs the identification road through its
# module. The clock panel ticks across an hour boundary.
. "$VELKANT_TESTS/tools/e2e_lib.sh"

OVL="$VELKANT_RUN_DIR/velkant_ovl"
MODULE="$VELKANT_RUN_DIR/VELKANT.OVR"
FOREIGN="$VELKANT_BUILD/overlay-test/FOREIGN.OVR"
[ -x "$OVL" ] && [ -f "$MODULE" ] || { echo "FAIL: no velkant_ovl or VELKANT.OVR in $VELKANT_RUN_DIR"; exit 1; }

# A program directory of its own: the module is looked for in the current
# directory, then beside the program, so neither may hold the real one.
home="$WORK/alone"
mkdir "$home"
cp "$OVL" "$home/"

# outcome CASE 'expected console text' [env...]: the program's console
# output, its status and whether the title screen came up.
outcome() {
  case_name=$1; want=$2; shift 2
  RUN_FROM="$home" BIN="$home/velkant_ovl" run_keys "$case_name" '{wait 100}' "$@"
  got=$(cat "$WORK/$case_name.out")
  [ "$got" = "$want" ] || fail "$case_name: console said [$got], expected [$want]"
}
ends() {  # the program ended by itself with status 1, before any graphics
  expect_status 1 "$1"
  [ ! -e "$WORK/$1.png" ] || fail "$1: graphics were shown"
}
runs() {  # the program went on to the title screen and the main menu
  expect_status 3 "$1"
  [ -e "$WORK/$1.png" ] && [ "$($PNGPIX "$WORK/$1.png" --count 15 20 10 620 25)" -gt 1000 ] ||
    fail "$1: no main menu"
}

abnormal() { printf 'Внимание !\n%s\nНенормальное завершение программы. ' "$1"; }

outcome missing "$(abnormal 'Не найден оверлейный файл - VELKANT.OVR')"
ends missing

: > "$home/VELKANT.OVR"
outcome empty "$(abnormal 'Ошибка при загрузке оверлея')"
ends empty

head -c 4096 "$MODULE" > "$home/VELKANT.OVR"
outcome truncated "$(abnormal 'Ошибка при загрузке оверлея')"
ends truncated

# Cut inside the seal's checksum, at its build identity, before the seal;
# a byte appended. What is left before the seal is still a whole library.
size=$(wc -c < "$MODULE")
for cut in 1 16 17; do
  head -c $(( size - cut )) "$MODULE" > "$home/VELKANT.OVR"
  outcome "cut_$cut" "$(abnormal 'Ошибка при загрузке оверлея')"
  ends "cut_$cut"
done
cp "$MODULE" "$home/VELKANT.OVR"; printf '\0' >> "$home/VELKANT.OVR"
outcome extended "$(abnormal 'Ошибка при загрузке оверлея')"
ends extended

# A whole module with a few bytes changed in the middle of its code.
cp "$MODULE" "$home/VELKANT.OVR"
printf 'DAMAGED!' | dd of="$home/VELKANT.OVR" bs=1 seek=$(( $(wc -c < "$MODULE") / 2 )) conv=notrunc 2>/dev/null
outcome damaged "$(abnormal 'Ошибка при загрузке оверлея')"
ends damaged
# The same damage sealed again by the build's own tool.
"$VELKANT_BUILD/seal_module" "$home/VELKANT.OVR" "$(tail -c 44 "$MODULE" | head -c 32)" ||
  fail "resealed: seal_module failed"
outcome resealed "$(abnormal 'Ошибка при загрузке оверлея')"
ends resealed

printf 'not a module\r\n' > "$home/VELKANT.OVR"
outcome not_a_module "$(abnormal 'Ошибка при загрузке оверлея')"
ends not_a_module

rm "$home/VELKANT.OVR"; mkdir "$home/VELKANT.OVR"
outcome directory "$(abnormal 'Ошибка при загрузке оверлея')"
ends directory
rmdir "$home/VELKANT.OVR"

# A named pipe is no module either: refused at once, not waited on.
mkfifo "$home/VELKANT.OVR"
outcome pipe "$(abnormal 'Ошибка при загрузке оверлея')"
ends pipe
rm "$home/VELKANT.OVR"

# A shared library that is none of this program's cannot be read as its
# overlays, and is not even loaded. (the C library, found where the
# running sed has it mapped)
libc=$(sed -n 's/^[^/]*\(\/[^ ]*libc\.so\.6\).*/\1/p' /proc/self/maps | head -n 1)
[ -f "$libc" ] || fail "no C library found to stand in as another module"
cp "$libc" "$home/VELKANT.OVR"
outcome other_library "$(abnormal 'Ошибка при загрузке оверлея')"
ends other_library

# A module of another build (as one of the sanitizer build) is refused by
# its seal before any of its code runs: its constructor would say so.
cp "$FOREIGN" "$home/VELKANT.OVR"
outcome foreign "$(abnormal 'Ошибка при загрузке оверлея')"
ends foreign
grep -q "FOREIGN MODULE CODE RAN" "$WORK/foreign.err" && fail "foreign: the module's code ran"

cp "$MODULE" "$home/VELKANT.OVR"
outcome ems_unset 'Драйвер EMS не установлен'
runs ems_unset
outcome ems_zero 'Драйвер EMS не установлен' VELKANT_EMS=0
runs ems_zero
outcome ems_small 'Не хватет EMS памяти' VELKANT_EMS=16
runs ems_small
# Room for the whole module, however large this build makes it.
enough=$(( $(wc -c < "$MODULE") / 1024 + 1 ))
outcome ems_enough '' VELKANT_EMS=$enough
runs ems_enough

# Found beside the program when the current directory has none.
mkdir "$WORK/elsewhere"
RUN_FROM="$WORK/elsewhere" BIN="$home/velkant_ovl" run_keys beside '{wait 100}' VELKANT_EMS=4096
runs beside

# The program holds none of the overlaid units; the module holds them all.
for symbol in methodsMenu commandWindow loadDataFile saveDataFile askYesNo aboutMenu configMenu; do
  nm -C "$OVL" | grep -q " [TtWw] $symbol(" && fail "velkant_ovl itself holds $symbol"
  nm -C -D --defined-only "$MODULE" | grep -q " T $symbol(" || fail "VELKANT.OVR lacks $symbol"
done
nm -C "$OVL" | grep -qi ' [Tt] .*strejc' && fail "velkant_ovl itself holds a method"

# The identification road through the module: a sample loaded with F3,
# identified with F6 and the first method, the model drawn in red in the
# comparison window with its transfer function on green.
BIN="$OVL" run_keys road '{Right}{Right}{Right}{Enter}{Enter}{F3}{Enter}{Down}{Down}{Enter}{F6}{Enter}{Up}{Enter}' VELKANT_EMS=4096
expect_status 3 "road: the script runs out in the comparison window"
[ "$(count_pixels road 4 231 31 629 249)" -gt 100 ] || fail "road: no model curve"
[ "$(count_pixels road 15 221 301 629 348)" -gt 200 ] || fail "road: no transfer function"

# A difference seen in the program itself: the scale line above the plot
# is all blue in velkant_ovl, its values white in velkant.
for program in velkant velkant_ovl; do
  BIN="$VELKANT_RUN_DIR/$program" run_keys "scale_$program" '{Right}{Right}{Right}{Enter}{Enter}{F3}{Enter}{Down}{Down}{Enter}' VELKANT_EMS=4096
done
[ "$(count_pixels scale_velkant 15 210 0 630 10)" -gt 20 ] || fail "scale line: velkant shows no white values"
[ "$(count_pixels scale_velkant_ovl 15 210 0 630 10)" = 0 ] || fail "scale line: velkant_ovl shows white values"

# The clock panel from the main menu, across an hour boundary: the time of
# day goes from 10:59 to 11:00 and the time since start-up past 60 minutes.
export VELKANT_TIME="2026-12-25 10:00:00"
BIN="$OVL" run_keys clock "$(shot clock_menu){#25}{wait 3598000}$(shot clock_before){wait 4000}$(shot clock_after){Right}$(shot clock_gone)" VELKANT_EMS=4096
expect_status 3 "clock: the script runs out in the main menu"
[ "$(count_pixels clock_after 7 1 310 200 330)" -gt 3000 ] || fail "clock: no panel"
cmp -s "$WORK/clock_before.png" "$WORK/clock_after.png" && fail "clock: the panel does not tick"
for c in 7 1 15; do
  [ "$(count_pixels clock_gone $c 1 310 200 330)" = "$(count_pixels clock_menu $c 1 310 200 330)" ] ||
    fail "clock: the screen under the panel is not put back (colour $c)"
done
# Right, the key that closed the panel, moved the highlight to the second item.
expect_pixels clock_gone '141 12 30 12' '4 15'
finish
