#!/usr/bin/env bash
# Every module of the browser build opened and used in headless Chromium, at each size given: the desktop's
# own scripted walks (tests/program/*.script) run in the page, from the desktop's seeded settings (the
# agreement given, a globe chosen) and with a camera that never opens, so that each module is entered
# without scanning; each walk's checks are the ones the desktop test of that name makes. (The textbook's
# own walk touches a title at a desktop window's coordinates; here the textbook opens in the screens walk.)
#   walk-modules.sh SITE ARTIFACTS SIZE...
set -u
site=$1 artifacts=$2
shift 2
sizes=()
for s in "$@"; do sizes+=(--size "$s"); done
here=$(cd "$(dirname "$0")" && pwd)
program=$here/../program
seed=$program/seed-ar-settings.json
failed=0

walk() {
  local name=$1
  shift
  local expects=()
  for e in "$@"; do expects+=(--expect "$e"); done
  node "$here/walk.js" "$site" "$program/$name.script" "$artifacts/$name" "${sizes[@]}" --seed "$seed" \
    --query camera=/nonexistent "${expects[@]}" || failed=1
}

walk screens-walk "check GUIAlertScanning(Clone)/Panel/Text_NoCamera: shown" "check CanvasEnter: shown"
walk spellmap-walk "check UIDialogSpellMap(Clone)/Content/MapArea/Maps/Holder/MapChina/hebei/Area: shown" \
  "check UIDialogSpellMapGraphic(Clone): shown" "check UIDialogSpellMap(Clone): absent" "check CanvasEnter: shown"
walk views-walk "check GUIDetailCountry(Clone): shown" "check GUIDetailConstellation(Clone): shown" \
  "check GUIDetailWorldSection(Clone): shown" "check GUIDetailSolarTerm(Clone): shown" "check CanvasSceneMainAR: shown"
walk categories-walk "check GUIDetailImageText(Clone): shown" "check GUIDetailImageText(Clone): absent" \
  "check CanvasSceneMainAR: shown"
walk vr-walk "check GUIDetailVR(Clone): shown" "check DetailGoVR(Clone): shown" "check GUIDetailVR(Clone): absent" \
  "check CanvasSceneMainAR: shown"
walk science-walk "check CanvasSceneScienceAR/UISelect: shown" "check UILesson(Clone): shown" \
  "check UILessonSecondaryMenu(Clone): shown" "check UILesson(Clone): absent"
# Upright on a phone: the screens that have upright layouts, and the lessons asking to turn the phone.
sizes=(--size 390x844)
walk screens-portrait-walk "check UIDialogSpellMap(Clone): shown" "check GUIDetailStandard(Clone): shown" \
  "check GUIDetailWorldSection(Clone): shown" "check GUIDetailQuestionsAnswers(Clone): shown" \
  "check GUITurnPhone(Clone)/Panel: shown"
exit $failed
