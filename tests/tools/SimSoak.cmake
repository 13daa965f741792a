# A short soak of every stage through the executable: exit 0 and a summary with no failures.
# VEXLAR_SOAK_BATTLES in the environment asks for more battles per stage, VEXLAR_SOAK_SEED for
# another first seed. Called by CTest with -DSIM=<exe>.
set(battles 2)
if(DEFINED ENV{VEXLAR_SOAK_BATTLES})
  set(battles "$ENV{VEXLAR_SOAK_BATTLES}")
endif()
set(seed 1)
if(DEFINED ENV{VEXLAR_SOAK_SEED})
  set(seed "$ENV{VEXLAR_SOAK_SEED}")
endif()
execute_process(COMMAND "${SIM}" --soak --battles-per-stage ${battles} --seed ${seed}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT rc EQUAL 0 OR NOT out MATCHES " 0 failures\n")
  message(FATAL_ERROR "soak of ${battles} battles per stage from seed ${seed}: exit ${rc}\n${out}${err}")
endif()
