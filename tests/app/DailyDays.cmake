# Two days of a player's daily features, headless, with the clock moved across a year's end: the login
# gift once a calendar day, free gold reset each day, the market rolled once a day, quests drawn anew,
# an advertisement chest opened again after its cooldown, and every reward in the saved profile.
# Called by CTest with -DVEXLAR=<exe> -DWORK=<folder>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/days.vxs" "
# The lessons would cover the home screen; these days are about the daily features.
tutorial off
clock 2026-12-31T10:00:00
wait 7
# Day 1: the login gift once, the shop's free gold, an advertisement chest.
tap LobbyCanvas/HomeScreen/DailyRewards
wait 0.5
tap LobbyCanvas/Popup2DailyRewards/Window/Claim
wait 2
tap LobbyCanvas/Popup2DailyRewards/PopupGainReward/Window/Close
tap LobbyCanvas/Popup2DailyRewards/Window/Claim
wait 2
tap LobbyCanvas/Popup2DailyRewards/Window/Close
tap LobbyCanvas/HomeScreen/ChestAds
wait 0.5
tap LobbyCanvas/PopupChestAds/Chests/Chest0/Open
wait 4
tap AdStandIn/Panel/Close
wait 2.5
tap LobbyCanvas/PopupChestAds/RewardChest/Close
tap LobbyCanvas/PopupChestAds/Window/Close
tap LobbyCanvas/MainLobby/TabBar/Shop
wait 0.5
tap LobbyCanvas/ShopPopup/FreeGold/Claim
wait 2
dump ${WORK}/day1.json
clock +1d
scene LobbyNew
wait 1
tap LobbyCanvas/HomeScreen/DailyRewards
wait 0.5
tap LobbyCanvas/Popup2DailyRewards/Window/Claim
wait 2
tap LobbyCanvas/Popup2DailyRewards/PopupGainReward/Window/Close
tap LobbyCanvas/Popup2DailyRewards/Window/Close
tap LobbyCanvas/HomeScreen/ChestAds
wait 0.5
tap LobbyCanvas/PopupChestAds/Chests/Chest0/Open
wait 4
tap AdStandIn/Panel/Close
wait 2.5
tap LobbyCanvas/PopupChestAds/RewardChest/Close
tap LobbyCanvas/PopupChestAds/Window/Close
tap LobbyCanvas/MainLobby/TabBar/Shop
wait 0.5
expect LobbyCanvas/ShopPopup/FreeGold/Claim active true
tap LobbyCanvas/ShopPopup/FreeGold/Claim
wait 2
dump ${WORK}/day2.json
")
execute_process(COMMAND "${VEXLAR}" --headless --save-dir "${WORK}/save" --script "${WORK}/days.vxs"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the two days' script exited ${rc}: ${err}")
endif()

# A stored value of a day's dump (`json` names a member inside a stored JSON text).
function(stored day key out)
  file(READ "${WORK}/${day}.json" dump)
  string(JSON value GET "${dump}" prefs ${key})
  if(ARGN)
    string(JSON value GET "${value}" ${ARGN})
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(expect_equal what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}: expected '${expected}', found '${actual}'")
  endif()
endfunction()

foreach(pair "day1;31/12/2026" "day2;1/1/2027")
  list(GET pair 0 day)
  list(GET pair 1 date)
  stored(${day} check_today quests_day)
  expect_equal("${day}: the quests' day" "${quests_day}" "${date}")
  stored(${day} player_free_gold_day gold_day)
  expect_equal("${day}: the free gold's day" "${gold_day}" "${date}")
  stored(${day} player_times_get_free claims)
  expect_equal("${day}: free gold claims made that day" "${claims}" "1")
  stored(${day} blackmarketresetitem market_day)
  expect_equal("${day}: the market's day" "${market_day}" "${date}")
  stored(${day} daily_reward login lastDayReceive)
  expect_equal("${day}: the login gift's day" "${login}" "${date}")
endforeach()

# Day 1 claimed the first gift once (the second press was refused); day 2 the second.
foreach(check "day1;0;ON" "day1;1;OFF" "day2;1;ON" "day2;2;OFF")
  list(GET check 0 day)
  list(GET check 1 index)
  list(GET check 2 want)
  stored(${day} daily_reward got arrCheckReceive ${index})
  expect_equal("${day}: login day ${index} received" "${got}" "${want}")
endforeach()

stored(day1 daily_quest quests1)
stored(day2 daily_quest quests2)
stored(day1 blackmarketitem market1)
stored(day2 blackmarketitem market2)
if(quests1 STREQUAL quests2 OR market1 STREQUAL market2)
  message(FATAL_ERROR "a new day should draw new quests and roll the market")
endif()
stored(day1 player_chest_ads chest1 0 lastTimeWatch)
stored(day2 player_chest_ads chest2 0 lastTimeWatch)
if(NOT chest1 MATCHES "^2026-12-31T" OR NOT chest2 MATCHES "^2027-01-01T")
  message(FATAL_ERROR "the chest should open on both days, opened at ${chest1} and ${chest2}")
endif()
stored(day1 playercurrencydata gold1 GOLD)
stored(day2 playercurrencydata gold2 GOLD)
if(NOT gold1 GREATER 1000 OR NOT gold2 GREATER gold1)
  message(FATAL_ERROR "the rewards should add gold each day: 1000, then ${gold1}, then ${gold2}")
endif()

execute_process(COMMAND "${VEXLAR}" --dump-prefs --save-dir "${WORK}/save" OUTPUT_VARIABLE saved RESULT_VARIABLE rc)
string(JSON saved_gold GET "${saved}" playercurrencydata GOLD)
expect_equal("the saved gold" "${saved_gold}" "${gold2}")
file(REMOVE_RECURSE "${WORK}")
