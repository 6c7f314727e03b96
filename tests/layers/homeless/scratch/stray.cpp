// Refused: a source in a folder that has no line in the layers.
