# A new player's first session, headless, with the lessons off: the first battle won with a booster,
# then in the shop the free gold, more gold for a rewarded video, one fragment chest and the free
# booster. Afterwards the analytics file in the save folder must hold one JSON object per line, and
# the events of each step with their parameters, in order.
# Called with -DVEXLAR=<exe> -DWORK=<folder>.
include(${CMAKE_CURRENT_LIST_DIR}/ScreenChecks.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(shop LobbyCanvas/ShopPopup)
file(WRITE "${WORK}/session.vxs" "
wait 8
tap LobbyCanvas/MainLobby/TabBar/Campaign
wait 0.5
tap LobbyCanvas/CampaignPopup/ChapterDetail/StagePath/Content/Stage1
wait 0.5
tap LobbyCanvas/CampaignPopup/ChapterDetail/StageDetail/Fight
wait 1.5
tap LobbyCanvas/PrepareTeamUI/Panel/Battle
wait 4
tap BattleCanvas/BoosterBar/Slot0
wait 1.5
play 120
wait 4
expect BattleCanvas/PopupWin active true
tap BattleCanvas/PopupWin/Lobby
wait 2
tap LobbyCanvas/MainLobby/TabBar/Shop
wait 1
tap ${shop}/FreeGold/Claim
wait 2
tap ${shop}/PopupGainReward/Window/Close
wait 1
tap ${shop}/FreeGold/WatchAds
wait 4
tap AdStandIn/Panel/Close
wait 2
tap ${shop}/PopupGainReward/Window/Close
wait 1
# The chest's price veils are refreshed when the shop opens again.
tap LobbyCanvas/MainLobby/TabBar/Home
wait 0.5
tap LobbyCanvas/MainLobby/TabBar/Shop
wait 0.5
expect ${shop}/Chests/OneBlock active false
tap ${shop}/Chests/One
wait 2
tap LobbyCanvas/PopupShowListFragment/OK
wait 0.5
tap ${shop}/Market/Entry0/Buy
wait 1
")
run_ok("${VEXLAR}" --headless --seed 11 --tutorial off --clock 2026-01-05T10:00:00 --save-dir "${WORK}/save"
       --script "${WORK}/session.vxs")

set(file "${WORK}/save/analytics.jsonl")
if(NOT EXISTS "${file}")
  message(FATAL_ERROR "the run wrote no ${file}")
endif()
# Each line as "name k=v k=v". CMake's JSON reader lists members sorted, so the parameters are read
# from the text of the line to see them in the order written; the reader still checks each line.
file(STRINGS "${file}" lines)
set(events "")
foreach(line IN LISTS lines)
  string(JSON name ERROR_VARIABLE bad GET "${line}" name)
  string(JSON time ERROR_VARIABLE badTime GET "${line}" time)
  string(JSON kind ERROR_VARIABLE badParams TYPE "${line}" params)
  if(bad OR badTime OR badParams OR NOT kind STREQUAL "OBJECT" OR NOT time MATCHES "^[0-9]+(\\.[0-9]+)?$")
    message(FATAL_ERROR "not an event line: ${line}")
  endif()
  if(NOT line MATCHES "\"params\":{(.*)}}$")
    message(FATAL_ERROR "the parameters do not end the line: ${line}")
  endif()
  string(REGEX REPLACE "\"([^\"]*)\":\"([^\"]*)\",?" " \\1=\\2" params "${CMAKE_MATCH_1}")
  list(APPEND events "${name}${params}")
endforeach()

# What each step must have reported, in this order (other events may come between).
set(where "chapter=1 stage=stage_1_1")
set(expected
    "^baby_used_in_game baby1= baby2= baby3= ${where}$"
    "^log_stage_play ${where}$"
    "^skill_gem_in_game skill1=gem_physic skill2=gem_magic skill3=gem_mana skill4=gem_heal skill5=gem_special ${where}$"
    "^booster_used_in_game booster=[a-z_]+ ${where}$"
    "^log_stage_win ${where}$"
    "^ad_open type_ads=open reward$"
    "^open_chest_frag quantity=1$"
    "^buy_booster_free booster=[a-z_]+$")
set(at 0)
list(LENGTH events total)
foreach(want IN LISTS expected)
  set(found -1)
  foreach(i RANGE ${at} ${total})
    if(i LESS total)
      list(GET events ${i} event)
      if(event MATCHES "${want}")
        set(found ${i})
        break()
      endif()
    endif()
  endforeach()
  if(found LESS 0)
    string(REPLACE ";" "\n" all "${events}")
    message(FATAL_ERROR "no event matching ${want} after line ${at}; the run wrote:\n${all}")
  endif()
  math(EXPR at "${found} + 1")
endforeach()
# The free booster is not also reported as bought.
foreach(event IN LISTS events)
  if(event MATCHES "^buy_booster ")
    message(FATAL_ERROR "the free booster was reported as bought: ${event}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
