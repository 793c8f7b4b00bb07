# Where the battle's buttons are, in scene points (origin bottom left) of the
# default 1280 x 720 window; sourced by the battle tests, as menu_points.sh is
# by the menu tests. A slot's place is the level's own, so slots are named
# with the levels they are on.
next_wave="1217 360"      # the HUD: the next-wave button (right edge, mid height),
double_speed="1225 577"   # double speed, once a wave is on,
meteor_strike="1237 123"  # the super weapons along the bottom right,
mines="1164 122"
repair="54 666"           # the base's repair,
pause="41 41"             # the pause button,
weapon_shop="1237 41"     # the super-weapon shop
slot_0="370 220"          # slot 0 of levels 0:0, 0:1 and 1:1,
turret_0="370 180"        # a turret standing on it,
last_slot_0_0="943 230"   # the last slot of level 0:0,
slot_2_1_1="657 180"      # the turrets on slots 2, 3 and 4 of level 1:1
slot_3_1_1="800 180"
slot_4_1_1="944 180"
shop_laser="244 360"      # the shop's laser,
question_yes="538 360"    # "Yes" in the question a closed slot asks,
sheet_upgrade="480 212"   # a turret's sheet: upgrade, move and sell
sheet_move="640 212"
sheet_sell="800 212"
sheet_close="896 660"     # and its close button,
pause_close="828 580"     # the pause window's close button,
shop_meteors="640 360"    # the super-weapon shop: the meteor offer and the close button,
shop_close="976 538"
defeat_restart="448 360"  # the defeat window: "Restart" and the repair offer,
defeat_repair="640 327"
victory_restart="608 235" # "Restart" in the victory window's button row
