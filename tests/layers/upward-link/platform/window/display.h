// The window library of the tree above.
