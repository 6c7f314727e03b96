// The raster library of the tree above, which links the window system.
