// Keeps every library target non-empty while its folders fill up.
