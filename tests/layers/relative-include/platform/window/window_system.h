// What the chart above reaches.
