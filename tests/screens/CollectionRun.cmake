# A collection run on a fresh save, headless, with the lessons off, in three launches:
#  1. gold from the cheat, ten fragment chests from the shop;
#  2. the companion with the most fragments unlocked and levelled once in the collection, a gem
#     skill bought and equipped, a talent raised, a home companion and background chosen;
#  3. the next start shows the chosen companion and background.
# Each step is checked on the dump: the shown texts, the profile and the saved store.
# Called with -DVEXLAR=<exe> -DWORK=<folder>.
include(${CMAKE_CURRENT_LIST_DIR}/ScreenChecks.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(save "${WORK}/save")
set(args --headless --tutorial off --seed 7 --clock 2026-12-18T10:00:00 --save-dir "${save}")

# The text shown at `path` in the dump's interface tree (empty when the object has none).
function(ui_text json path out)
  string(JSON count LENGTH "${json}" ui)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON p GET "${json}" ui ${i} path)
    if(p STREQUAL "${path}")
      string(JSON text ERROR_VARIABLE none GET "${json}" ui ${i} text)
      if(none)
        set(text "")
      endif()
      set(${out} "${text}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no object ${path} in the dump")
endfunction()

# Whether `path` is active in the dump's interface tree.
function(ui_active json path out)
  string(JSON count LENGTH "${json}" ui)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON p GET "${json}" ui ${i} path)
    if(p STREQUAL "${path}")
      string(JSON active GET "${json}" ui ${i} active)
      set(${out} "${active}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} OFF PARENT_SCOPE)
endfunction()

function(gold json out)
  string(JSON g GET "${json}" profile currency GOLD)
  set(${out} ${g} PARENT_SCOPE)
endfunction()

# A saved value that is JSON text: the member `member` of it.
function(saved json key member out)
  string(JSON text GET "${json}" prefs ${key})
  string(JSON value GET "${text}" ${member})
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(expect_equal what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}: found '${actual}', expected '${expected}'")
  endif()
endfunction()

# --- 1. Gold and fragment chests --------------------------------------------------------------------
set(shop "LobbyCanvas/ShopPopup")
file(WRITE "${WORK}/chests.vxs" "
wait 7
cheat gold
cheat gold
# Chapter 1 won, so the home picker offers a second companion.
cheat stageinchapter 1
wait 1.2
dump ${WORK}/gold.json
tap LobbyCanvas/MainLobby/TabBar/Shop
wait 0.5
tap ${shop}/Chests/Ten
wait 5
tap LobbyCanvas/PopupShowListFragment/OK
wait 1.2
dump ${WORK}/chests.json
")
run_ok("${VEXLAR}" ${args} --script "${WORK}/chests.vxs")
file(READ "${WORK}/gold.json" dump)
string(JSON firstCompanion GET "${dump}" home companion)
string(JSON firstBackground GET "${dump}" home background)
gold("${dump}" before)
if(before LESS 40000)
  message(FATAL_ERROR "after two gold cheats the wallet holds ${before}")
endif()
file(READ "${WORK}/chests.json" dump)
gold("${dump}" afterChests)
math(EXPR spent "${before} - ${afterChests}")
# Ten chests cost nine prices of 3000 and pay some gold back.
if(spent GREATER 27000 OR spent LESS 17000)
  message(FATAL_ERROR "ten chests took ${spent} gold")
endif()
# The companion with the most fragments, by its place in the collection: the catalogue's order, which
# the saved text keeps (CMake's JSON reader would sort the members).
string(JSON fragments GET "${dump}" prefs playerbabybossfragment)
string(REGEX MATCHALL "\"[a-z_0-9]+\":[0-9]+" entries "${fragments}")
set(index 0)
set(best -1)
set(bestCount 0)
set(total 0)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^\"([a-z_0-9]+)\":([0-9]+)$" "\\1" id "${entry}")
  string(REGEX REPLACE "^\"([a-z_0-9]+)\":([0-9]+)$" "\\2" n "${entry}")
  math(EXPR total "${total} + ${n}")
  if(n GREATER bestCount)
    set(best ${index})
    set(bestCount ${n})
    set(bestId ${id})
  endif()
  math(EXPR index "${index} + 1")
endforeach()
expect_equal("fragments from ten chests" ${total} 30)
message(STATUS "companion ${best} (${bestId}) has ${bestCount} fragments")

# --- 2. The collection, the talents and the home choices ----------------------------------------------
set(info "LobbyCanvas/BabyBossInfoPopup/Window")
set(preview "LobbyCanvas/PreviewSkillPopup/Window")
set(skill "LobbyCanvas/CollectionPopup/GemPanel/Viewport/Content/Entry0/Skills/Skill1")
set(talent "LobbyCanvas/TalentPopup/Viewport/Content/Talent0")
set(picker "LobbyCanvas/PopupShowGridElement/Panel")
file(WRITE "${WORK}/collection.vxs" "
wait 7
# The day's login gift opens on this second start; it is left unclaimed, so only the steps spend gold.
tap LobbyCanvas/Popup2DailyRewards/Window/Close
wait 0.5
tap LobbyCanvas/MainLobby/TabBar/Collection
wait 0.5
tap LobbyCanvas/CollectionPopup/Tabs/Companions
wait 0.5
tap LobbyCanvas/CollectionPopup/BabyBossPanel/Viewport/Content/Entry${best}
wait 0.5
dump ${WORK}/locked.json
tap ${info}/Unlock
wait 1.2
dump ${WORK}/unlocked.json
tap ${info}/Upgrade
wait 1.2
dump ${WORK}/upgraded.json
tap ${info}/Back
wait 0.5
tap LobbyCanvas/CollectionPopup/Tabs/Gems
wait 0.5
tap ${skill}
wait 0.5
dump ${WORK}/preview.json
tap ${preview}/Buy
wait 0.5
# Bought, the skill equips with a tap on its entry.
tap ${skill}
wait 1.2
dump ${WORK}/skill.json
tap LobbyCanvas/MainLobby/TabBar/Talent
wait 0.5
dump ${WORK}/talent0.json
tap ${talent}/Levelup
wait 1.2
dump ${WORK}/talent1.json
tap LobbyCanvas/MainLobby/TabBar/Home
wait 0.5
tap LobbyCanvas/HomeScreen/Companion
wait 0.5
tap ${picker}/GridBabyBoss/Viewport/Content/Entry1
wait 0.5
tap LobbyCanvas/HomeScreen/Background
wait 0.5
tap ${picker}/GridBG/Viewport/Content/Entry2
wait 1.2
dump ${WORK}/home.json
")
run_ok("${VEXLAR}" ${args} --script "${WORK}/collection.vxs")

# The unlock spends the fragments it asks for and shows level 1.
file(READ "${WORK}/locked.json" dump)
ui_text("${dump}" "${info}/UpgradeContainer/FragCount" shown)
string(REPLACE "/" ";" shown "${shown}")
list(GET shown 0 owned)
list(GET shown 1 need)
expect_equal("fragments shown before the unlock" ${owned} ${bestCount})
if(owned LESS need)
  message(FATAL_ERROR "${bestId} has ${owned} fragments, its unlock needs ${need}; ten chests were not enough")
endif()
ui_text("${dump}" "${info}/Stat" statLocked)
file(READ "${WORK}/unlocked.json" dump)
ui_text("${dump}" "${info}/Level" level)
expect_equal("level after the unlock" "${level}" "Level 1")
saved("${dump}" playerbabybossfragment ${bestId} left)
math(EXPR expectedLeft "${owned} - ${need}")
expect_equal("fragments left after the unlock" ${left} ${expectedLeft})
ui_text("${dump}" "${info}/UpgradeContainer/Price/Value" price)
ui_text("${dump}" "${info}/Stat" stat1)
ui_text("${dump}" "${info}/UpgradeContainer/FragNumber" upgradeFrags)
string(REPLACE "x" "" upgradeFrags "${upgradeFrags}")
if(upgradeFrags STREQUAL "")
  set(upgradeFrags 0)
endif()
gold("${dump}" goldUnlocked)
string(JSON acquired GET "${dump}" prefs playerbabybossacquire)
if(NOT acquired MATCHES "\"bbId\":\"${bestId}\",\"level\":1")
  message(FATAL_ERROR "the saved companions after the unlock: ${acquired}")
endif()

# The level-up takes the shown gold, and the shown stat rises.
file(READ "${WORK}/upgraded.json" dump)
ui_text("${dump}" "${info}/Level" level)
expect_equal("level after the upgrade" "${level}" "Level 2")
gold("${dump}" goldUpgraded)
math(EXPR paid "${goldUnlocked} - ${goldUpgraded}")
expect_equal("gold the upgrade took" ${paid} ${price})
ui_text("${dump}" "${info}/Stat" stat2)
string(REPLACE "+" "" n1 "${stat1}")
string(REPLACE "+" "" n2 "${stat2}")
if(NOT n2 GREATER n1)
  message(FATAL_ERROR "the stat shown went from ${stat1} to ${stat2}")
endif()
# The fragments the step takes are shown as "xN" (nothing when the step needs none: level 2 does).
saved("${dump}" playerbabybossfragment ${bestId} leftAfterUpgrade)
math(EXPR expectedLeft "${left} - ${upgradeFrags}")
expect_equal("fragments left after the upgrade" ${leftAfterUpgrade} ${expectedLeft})
string(JSON acquired GET "${dump}" prefs playerbabybossacquire)
if(NOT acquired MATCHES "\"bbId\":\"${bestId}\",\"level\":2")
  message(FATAL_ERROR "the saved companions after the upgrade: ${acquired}")
endif()

# The gem skill: bought in its preview for its price, then equipped on its gem from the collection.
file(READ "${WORK}/preview.json" dump)
gold("${dump}" goldBeforeSkill)
ui_text("${dump}" "${preview}/Title" skillTitle)
file(READ "${WORK}/skill.json" dump)
gold("${dump}" goldAfterSkill)
math(EXPR skillPrice "${goldBeforeSkill} - ${goldAfterSkill}")
expect_equal("gold the gem skill took" ${skillPrice} 2500)
ui_active("${dump}" "${skill}/Equipped" equipped)
ui_active("${dump}" "${skill}/Lock" locked)
if(NOT equipped OR locked)
  message(FATAL_ERROR "after buying and equipping '${skillTitle}' its entry shows equipped=${equipped} locked=${locked}")
endif()
saved("${dump}" playerskillequip 0 firstSlot)
string(JSON skillId GET "${firstSlot}" skillId)
if(skillId STREQUAL "skill_physic_heavy_strike")
  message(FATAL_ERROR "the physical gem still has its first skill equipped")
endif()

# The talent: one level up for its shown price.
file(READ "${WORK}/talent0.json" dump)
ui_text("${dump}" "${talent}/Level" before)
ui_text("${dump}" "${talent}/Levelup/Price" talentPrice)
gold("${dump}" goldBeforeTalent)
expect_equal("talent level" "${before}" "lv.1")
file(READ "${WORK}/talent1.json" dump)
ui_text("${dump}" "${talent}/Level" after)
expect_equal("talent level after one level-up" "${after}" "lv.2")
gold("${dump}" goldAfterTalent)
math(EXPR talentPaid "${goldBeforeTalent} - ${goldAfterTalent}")
expect_equal("gold the talent took" ${talentPaid} ${talentPrice})

message(STATUS "unlock: ${need} fragments; upgrade: ${price} gold, fragments ${left} -> ${leftAfterUpgrade}, "
               "(${upgradeFrags} asked), stat ${stat1} -> ${stat2}; '${skillTitle}': ${skillPrice} gold; talent: ${talentPaid} gold")

file(READ "${WORK}/home.json" dump)
string(JSON homeChar GET "${dump}" prefs idhomechar)
string(JSON homeBg GET "${dump}" prefs idhomebg)
expect_equal("saved home companion" "${homeChar}" "bb_thoerys")
expect_equal("saved home background" "${homeBg}" "bg_citadel")
string(JSON shownCompanion GET "${dump}" home companion)
string(JSON shownBackground GET "${dump}" home background)
expect_equal("companion shown once chosen" "${shownCompanion}" "Thoerys")
expect_equal("background shown once chosen" "${shownBackground}" "Bg_citadel")
if(firstCompanion STREQUAL shownCompanion OR firstBackground STREQUAL shownBackground)
  message(FATAL_ERROR "the first start already showed ${firstCompanion} on ${firstBackground}")
endif()

# --- 3. The next start ----------------------------------------------------------------------------
file(WRITE "${WORK}/restart.vxs" "
wait 7
expect LobbyCanvas/HomeScreen active true
expect LobbyCanvas/HomeScreen/BG/Bg_citadel active true
dump ${WORK}/restart.json
")
run_ok("${VEXLAR}" ${args} --script "${WORK}/restart.vxs")
file(READ "${WORK}/restart.json" dump)
string(JSON shownCompanion GET "${dump}" home companion)
string(JSON shownBackground GET "${dump}" home background)
expect_equal("companion shown after a restart" "${shownCompanion}" "Thoerys")
expect_equal("background shown after a restart" "${shownBackground}" "Bg_citadel")
ui_active("${dump}" "LobbyCanvas/HomeScreen/CompanionSpot/SkeletonBossCanvas/Boss" shownChar)
if(NOT shownChar)
  message(FATAL_ERROR "the home screen after a restart draws no companion")
endif()
string(JSON homeChar GET "${dump}" prefs idhomechar)
expect_equal("home companion after a restart" "${homeChar}" "bb_thoerys")
file(REMOVE_RECURSE "${WORK}")
