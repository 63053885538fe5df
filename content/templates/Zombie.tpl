# A zombie: a guard lying in its grave until a zombie button releases it (or the
# player's detection sphere touches it); then it gets up and runs at the player. Give
# it its grave as its only waypoint and list it on the button:
#   z1: Waypoints = z1
#   b1: Z_enemyAI_Parent = z1 z2
instance "templates/Guard.tpl" as Zombie {
    tag = "SleepingEnemy"
    EnemyAI { enemyOnStartModeType = "SLEEP" }
    # Green and bare-headed, ragged about the shoulders: it reads apart from a guard.
    FigureRenderer { body = "#4f7a3c" head = "#a7c48e" marker = "#2a1b12" accessory = "crest" accessory_color = "#2f3b22" }
}
