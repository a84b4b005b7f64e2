# Shortcuts for the scripts under scripts/.
.PHONY: test play bench
test:
	bash scripts/test.sh
play:
	bash scripts/play.sh
bench:
	bash scripts/bench.sh
