# Files that define names of their own (helpers in anonymous namespaces, file-local constants)
# that another file of their module defines too: in a unity build they compile alone. A new file
# that clashes fails the unity build with a redefinition or an ambiguous reference: rename the
# helper or add the file here.
set(STEADING_UNITY_SKIP
  game/citizen/ActionStack.cpp
  game/citizen/ChainBuilders.cpp
  game/citizen/ChainBuildersNature.cpp
  game/citizen/ChainBuildersNeeds.cpp
  game/citizen/ChainBuildersWork.cpp
  game/citizen/CitizenAIComponent.cpp
  game/citizen/CitizenComponent.cpp
  game/citizen/actions/NatureActions.cpp
  game/citizen/actions/WorkActions.cpp
  game/disaster/DiseaseComponent.cpp
  game/disaster/FireComponent.cpp
  game/economy/GoodsCategory.cpp
  game/economy/GrowthComponent.cpp
  game/economy/HerbalistDescription.cpp
  game/economy/HerdComponent.cpp
  game/economy/LivestockComponent.cpp
  game/economy/PastureComponent.cpp
  game/economy/PopulationComponent.cpp
  game/economy/QuarryComponent.cpp
  game/economy/SpawnDescription.cpp
  game/economy/StorageComponent.cpp
  game/economy/TerraformComponent.cpp
  game/economy/TradeComponent.cpp
  game/economy/TradeDescription.cpp
  game/session/GameLoopDisaster.cpp
  game/session/GameLoopWorld.cpp
  game/tools/EditTool.cpp
  game/tools/PathTool.cpp
  game/town/CommuteOptimizer.cpp
  game/town/CommuteOptimizerMatching.cpp
  game/tutorial/ScenarioGoals.cpp
  game/tutorial/TutorialData.cpp
  game/tutorial/TutorialGoals.cpp
  game/tutorial/TutorialImages.cpp
  game/tutorial/TutorialInstance.cpp
  game/tutorial/TutorialSetups.cpp
  game/ui/game/EntityUI.cpp
  game/ui/game/EventLogUI.cpp
  game/ui/game/EventNotifyDialog.cpp
  game/ui/game/HomePanels.cpp
  game/ui/game/StatusBarUI.cpp
  game/ui/game/TownHallUI.cpp
  game/ui/game/TradeUI.cpp
  game/work/MarketWork.cpp
  game/work/Pickup.cpp
  tests/backend/sdl/CitizenWindowTest.cpp
  tests/backend/sdl/DrawTest.cpp
  tests/backend/sdl/GameWindowsDrawTest.cpp
  tests/backend/sdl/SkyTest.cpp
  tests/backend/sdl/WeatherDrawTest.cpp
  tests/engine/object/InternalGraphTest.cpp
  tests/engine/object/ResourceTest.cpp
  tests/engine/ui/DialogTest.cpp
  tests/engine/ui/ElementKindsTest.cpp
  tests/game/citizen/ActionStackTest.cpp
  tests/game/citizen/NatureActionsTest.cpp
  tests/game/disaster/CatalogFireTest.cpp
  tests/game/disaster/FireTest.cpp
  tests/game/disaster/TornadoTest.cpp
  tests/game/economy/ProducerTest.cpp
  tests/game/economy/ProductionTest.cpp
  tests/game/economy/StorageChoiceTest.cpp
  tests/game/economy/StorageTest.cpp
  tests/game/economy/YearTest.cpp
  tests/game/entity/EntityManagerTest.cpp
  tests/game/entity/EntitySaveTest.cpp
  tests/game/entity/EntityTest.cpp
  tests/game/entity/PresentationTest.cpp
  tests/game/session/CitizenWiringTest.cpp
  tests/game/session/DisasterWiringTest.cpp
  tests/game/session/LoadFaultTest.cpp
  tests/game/session/SaveBodyTest.cpp
  tests/game/town/CommuteOptimizerTest.cpp
  tests/game/town/MapComponentsTest.cpp
  tests/game/town/RegistryListsTest.cpp
  tests/game/town/RegistrySaveTest.cpp
  tests/game/town/TotalsAndCensusTest.cpp
  tests/game/town/TownQueriesTest.cpp
  tests/game/town/WorkerSelectionTest.cpp
  tests/game/world/PathSearchTest.cpp
  tests/game/world/PathfindThreadTest.cpp
)

function(steading_unity_skip)
  list(TRANSFORM STEADING_UNITY_SKIP PREPEND ${CMAKE_SOURCE_DIR}/)
  get_property(dirs DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  list(APPEND dirs ${CMAKE_SOURCE_DIR})
  set_source_files_properties(${STEADING_UNITY_SKIP} DIRECTORY ${dirs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
