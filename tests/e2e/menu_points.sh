# Where the menus' buttons are, in scene points (origin bottom left) of the
# default 1280 x 720 window; sourced by the menu tests.
play="640 540"            # main menu
music_switch="1100 72"
sound_switch="1208 72"
campaign="640 504"        # mode selection
survival="640 288"
tile1="256 570"           # level selection: the first and third tiles,
tile3="768 570"
next_page="1024 270"      # the page arrows,
survival_mode="448 64"    # the buttons along the bottom
reset="1088 64"
tutorial_next="827 205"   # the first level's teaching pages,
tutorial_back="453 205"
tutorial_to_battle="803 205"
dialog_panel="640 330"    # a question's panel over the menu, away from its buttons
