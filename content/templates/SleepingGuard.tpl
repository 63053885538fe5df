# A guard asleep at its post: it lies still under its sleep sign until the player's
# detection sphere touches it or an alarm wakes it. Set Waypoints (and Alram) as for
# any guard.
instance "templates/Guard.tpl" as SleepingGuard {
    tag = "SleepingEnemy"
    EnemyAI { enemyOnStartModeType = "SLEEP" }
    at "Sleep" { active = true }
}
