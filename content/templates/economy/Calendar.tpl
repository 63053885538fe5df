# The reward calendar's clock and state; it outlives the menu that brings it, and a
# second copy (the menu opening again) removes itself.
object DailyRewards {
    DailyRewards { rewards = [ 1000 1500 2000 2500 3000 4000 5000 ] }
}
