CREATE CLUSTER %DpoName
  (%ForEachColPhysProp(,) {
  %PhysPropName %PhysPropVal})
  %ForEachPhysProp() {
  %PhysPropName %PhysPropVal
};
